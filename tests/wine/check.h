// The checks of the Windows-side tests. Each failure prints the file and line
// of the check (or of the case a helper was given), what was checked, and the
// value seen beside the value expected; texts show their bytes above 127 as
// \xNN, so Windows-1252 shows as it is. A test program ends with
// `return check::Summary();`.
//
//   CHECK(condition);
//   CHECK_EQ(actual, expected);
//
// A helper that checks on behalf of its caller takes a check::Where and
// passes it on, so that a failure points at the case, not at the helper:
//
//   void CheckShown(check::Where where, HWND edit, const char* expected)
//   {
//       check::Equal(where, "shown", TextOf(edit), expected);
//   }
//   CheckShown(HERE, edit, "1.234,00");
//
// A table row names itself with a check::Trace, printed with every failure
// while it lives.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace check {

struct Where {
    const char* file;
    int line;
};

#define HERE (::check::Where{__FILE__, __LINE__})

inline int failures = 0;

// The names of the cases being run, innermost last.
inline std::vector<std::string>& Traces()
{
    static std::vector<std::string> traces;
    return traces;
}

class Trace {
  public:
    explicit Trace(std::string name) { Traces().push_back(std::move(name)); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace() { Traces().pop_back(); }
};

// A text with its bytes outside printable ASCII as \xNN.
inline std::string Visible(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

inline void Fail(Where where, const std::string& message)
{
    std::string traces;
    for (const std::string& trace : Traces()) traces += "[" + trace + "] ";
    std::printf("%s:%d: %s%s\n", where.file, where.line, traces.c_str(), message.c_str());
    std::fflush(stdout);
    ++failures;
}

inline bool That(Where where, bool ok, const char* what)
{
    if (!ok) Fail(where, std::string("CHECK failed: ") + what);
    return ok;
}

// How a value is shown in a failure.
template <typename T>
std::string Shown(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        // Appended, not "\"" + ...: GCC 12 warns falsely of overlapping copies
        // in that form in the 32-bit build.
        std::string shown = "\"";
        shown += Visible(value);
        shown += '"';
        return shown;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        return text;
    } else if constexpr (std::is_pointer_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", static_cast<const void*>(value));
        return text;
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(static_cast<unsigned long long>(value));
    }
}

template <typename A, typename E>
bool Equal(Where where, const char* what, const A& actual, const E& expected)
{
    bool same;
    if constexpr (std::is_convertible_v<const A&, std::string_view> &&
                  std::is_convertible_v<const E&, std::string_view>) {
        same = std::string_view(actual) == std::string_view(expected);
    } else if constexpr (std::is_integral_v<A> && std::is_integral_v<E>) {
        same = std::cmp_equal(actual, expected);
    } else {
        same = actual == expected;
    }
    if (!same)
        Fail(where, std::string(what) + " is " + Shown(actual) + ", expected " + Shown(expected));
    return same;
}

// The end of a test program: the number of failures, and its exit code.
inline int Summary()
{
    if (failures == 0) {
        std::printf("ok\n");
        return 0;
    }
    std::printf("%d failure(s)\n", failures);
    return 1;
}

}  // namespace check

#define CHECK(condition) ::check::That(HERE, static_cast<bool>(condition), #condition)
#define CHECK_EQ(actual, expected) ::check::Equal(HERE, #actual, (actual), (expected))
