/*
 * Opens the file dialog on the screen and, from a timer that fires inside its event loop, checks
 * the two read-mode buttons, picks the other one and accepts a file.
 */
#include "platform/file_dialog.h"

#include <cstdio>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/tests/support/qt_test_application.h"

namespace {

QRadioButton* RadioShowing(QWidget& window, const QString& text) {
  for (QRadioButton* radio : window.findChildren<QRadioButton*>())
    if (radio->text() == text) return radio;
  return nullptr;
}

TEST(FileDialogTest, AnOpenDialogOffersTheReadModeAndAnswersTheUsersChoice) {
  EnsureQtApplication();
  const std::string path = testing::TempDir() + "read-mode.apt";
  // Creates an empty file, since an open dialog accepts only a file that exists.
  std::fclose(std::fopen(path.c_str(), "w"));
  for (const int initial : {0, 1}) {
    bool shownAsAsked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QRadioButton* preRead = RadioShowing(*dialog, "&Pre-Read");
      QRadioButton* runtime = RadioShowing(*dialog, "&Runtime");
      ASSERT_TRUE(preRead != nullptr && runtime != nullptr);
      shownAsAsked = runtime->isChecked() == (initial == 1) && preRead->isChecked() == (initial == 0);
      (initial == 1 ? preRead : runtime)->click();
      dialog->selectFile(QString::fromStdString(path));
      // The slot is protected in QFileDialog, so it is invoked by name.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogRequest request;
    request.title = "Open program file";
    request.filter = "APT CL files (*.apt) | *.apt ||";
    request.readMode = initial;
    const FileDialogAnswer answer = RunFileDialog(request);
    EXPECT_TRUE(shownAsAsked);
    EXPECT_TRUE(answer.ok);
    // The click chose the other button, so 0 comes back as 1 and 1 as 0.
    EXPECT_EQ(answer.readMode, 1 - initial);
  }
}

}  // namespace
