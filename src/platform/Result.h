// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// The outcome of an operation that can fail: a value of type T, or the
// error of type E that prevented it. Built implicitly from either, so an
// operation returns whichever it has:
//
//     Result<int, StoreError> count() { if (...) return lastError(); return n; }
//
// value() and error() may only be read for the outcome there is (check
// isSuccess() first); reading the other one throws
// std::bad_variant_access. The same contract as std::expected, which this
// stands in for until the compilers we build with have it; like it, value()
// of a temporary hands out a reference into that temporary, so do not
// range-for over one (`for (x : fetch().value())`): keep the result first.
namespace ResultDetail {
// Whether values of T and of E can both be compared.
template<class T, class E> constexpr bool comparable = requires(const T &t, const E &e)
{
    bool(t == t) && bool(e == e);
};
} // namespace ResultDetail

template<class T, class E> class Result
{
    static_assert(!std::is_same_v<T, E>, "a value and an error of one type cannot be told apart");
    static_assert(!std::is_reference_v<T> && !std::is_reference_v<E>);

public:
    Result(T value) // NOLINT(google-explicit-constructor, hicpp-explicit-conversions)
        : m_outcome(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error) // NOLINT(google-explicit-constructor, hicpp-explicit-conversions)
        : m_outcome(std::in_place_index<1>, std::move(error))
    {
    }

    bool isSuccess() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return isSuccess(); }

    const T &value() const & { return std::get<0>(m_outcome); }
    T &&value() && { return std::get<0>(std::move(m_outcome)); }
    // The value, or `fallback` for a failure.
    T valueOr(T fallback) const &
    {
        return isSuccess() ? std::get<0>(m_outcome) : std::move(fallback);
    }

    const E &error() const { return std::get<1>(m_outcome); }

    friend bool operator==(const Result &a, const Result &b) requires ResultDetail::comparable<T, E>
    {
        return a.m_outcome == b.m_outcome;
    }

private:
    std::variant<T, E> m_outcome;
};
