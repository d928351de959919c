// One running copy per user: the first copy listens under a name; a later
// start hands its command line to it and ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SingleInstance {
 public:
  using Receiver = std::function<void(const std::vector<std::string>& arguments)>;

  explicit SingleInstance(std::string name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Hands the arguments to a running copy; true when one took them.
  bool HandOver(const std::vector<std::string>& arguments);
  // Becomes the running copy; the receiver gets the arguments of every
  // later start. False when listening failed.
  bool Listen(Receiver receiver);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
