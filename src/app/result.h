// Result<T, E>: a value or an error, never both. E defaults to AppError;
// repository code uses Result<T, std::string> for its failure texts.
//
// TRY(expr) evaluates a Result, returns its error from the enclosing function
// when it holds one, and otherwise yields the value.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/app_error.h"

namespace vellicor {

template <class E>
struct Err {
  E error;
};
template <class E>
Err<std::decay_t<E>> err(E&& e) {
  return Err<std::decay_t<E>>{std::forward<E>(e)};
}

template <class T, class E = AppError>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) requires(!std::is_same_v<T, E>) : v_(std::in_place_index<1>, std::move(error)) {}
  template <class E2>
  Result(Err<E2> e) : v_(std::in_place_index<1>, E(std::move(e.error))) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  E& error() & { return std::get<1>(v_); }
  const E& error() const& { return std::get<1>(v_); }
  E&& error() && { return std::get<1>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  std::variant<T, E> v_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)) {}
  template <class E2>
  Result(Err<E2> e) : error_(E(std::move(e.error))) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  void value() const {}
  E& error() & { return *error_; }
  const E& error() const& { return *error_; }
  E&& error() && { return std::move(*error_); }

 private:
  std::optional<E> error_;
};

using Status = Result<void>;

// r with its error converted to E2 by f; the value, or its absence for
// Result<void, E>, passes unchanged.
template <class E2, class T, class E, class F>
Result<T, E2> map_error(Result<T, E> r, F&& f) {
  if (!r.ok()) return E2(f(std::move(r).error()));
  if constexpr (std::is_void_v<T>) {
    return {};
  } else {
    return std::move(r).value();
  }
}

}  // namespace vellicor

// Propagates the error of a Result out of the enclosing function, which must
// return a Result whose error type the error converts to.
#define TRY(expr)                                                                                    \
  ({                                                                                                 \
    auto&& vellicor_try_result_ = (expr);                                                            \
    if (!vellicor_try_result_.ok()) return ::vellicor::err(std::move(vellicor_try_result_).error()); \
    std::move(vellicor_try_result_).value();                                                         \
  })
