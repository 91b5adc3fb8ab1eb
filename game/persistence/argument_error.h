#pragma once
#include <stdexcept>
#include <string>

namespace garrison::persistence {

// A call refused for one of its arguments, which ParamName names.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace garrison::persistence
