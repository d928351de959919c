/*
 * Forwards to the current application's pump; without an application nothing is dispatched.
 */
#include "app/message_pump.h"

#include "platform/application.h"

void PumpMessages() {
  if (PlatformApplication* application = PlatformApplication::Current()) application->PumpMessages();
}

void PumpMessagesDuringZoom() { PumpMessages(); }
