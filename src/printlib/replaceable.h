#pragma once
// A service of the library that tests replace (its dialogs, the system's
// print queues): the replacement while one is installed, else the real one.

namespace morivo::kestro {

template <class Service>
class Replaceable {
 public:
  Service& Get() { return installed_ ? *installed_ : real_; }
  // nullptr puts the real one back; the caller keeps the replacement.
  void Install(Service* replacement) { installed_ = replacement; }

 private:
  Service real_;
  Service* installed_ = nullptr;
};

}  // namespace morivo::kestro
