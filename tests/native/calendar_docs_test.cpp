// docs/calendars.md lists every holiday row of the calendars, national,
// state and city, with its day, years and source, as the library holds
// them: a row changed in the code and not in the page fails here, with the
// line the page should have.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/calendar/detail/national_holidays.h"
#include "common/calendar/detail/regional_holidays.h"

namespace {

using namespace bilmex::detail;

// Windows-1252 text as UTF-8, for the page.
std::string Utf8(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x80) {
            out += *c;
        } else {  // Latin-1 letters: the names hold no 0x80 to 0x9F
            out += static_cast<char>(0xC0 | byte >> 6);
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

std::string DayText(const HolidayRule& row)
{
    std::string text;
    switch (row.rule) {
        case DayRule::kFixed:
            text = std::to_string(row.day) + " " + kMonths[row.month - 1];
            break;
        case DayRule::kFromEaster:
            text = row.day < 0 ? std::to_string(-row.day) + " days before Easter"
                               : std::to_string(row.day) + " days after Easter";
            break;
        case DayRule::kLastWeekday:
            text = "the year's last Monday to Friday";
            break;
    }
    switch (row.move) {
        case Move::kNone:
            break;
        case Move::kToFriday:
            text += "; Monday to Thursday: that Friday";
            break;
        case Move::kTuesdayThursday:
            text += "; Tuesday: the Monday before; Thursday: the Friday after";
            break;
        case Move::kToSunday:
            text += "; kept on the Sunday after";
            break;
    }
    return text;
}

std::string YearsText(const HolidayRule& row)
{
    if (row.firstYear == row.lastYear) return std::to_string(row.firstYear);
    if (row.lastYear == kLastCivilYear) return std::to_string(row.firstYear) + " on";
    return std::to_string(row.firstYear) + "\xE2\x80\x93" + std::to_string(row.lastYear);
}

std::string Line(const std::string& where, const HolidayRule& row)
{
    return "| " + where + " | " + Utf8(row.name) + " | " + DayText(row) + " | " + YearsText(row) +
           " | " + Utf8(row.source) + " |";
}

std::string KindsText(std::uint8_t calendars)
{
    std::string text;
    const char* const names[] = {"suite", "national", "banking", "market"};
    for (int kind = 0; kind < kCalendarKinds; ++kind)
        if ((calendars & KindRow(kind)) != 0)
            text += (text.empty() ? "" : ", ") + std::string(names[kind]);
    return text;
}

std::string Page()
{
    std::string root(__FILE__);
    root.resize(root.size() - std::string("tests/native/calendar_docs_test.cpp").size());
    std::ifstream file(root + "docs/calendars.md");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CalendarDocs, EveryRowIsListedWithItsDayYearsAndSource)
{
    const std::string page = Page();
    ASSERT_FALSE(page.empty());
    std::size_t rows = 0;
    for (const HolidayRule& row : kNationalRules) {
        ++rows;
        const std::string line = Line(KindsText(row.calendars), row);
        EXPECT_NE(page.find(line + "\n"), std::string::npos) << line;
    }
    for (const Place& place : Places())
        for (const HolidayRule& row : place.rules) {
            ++rows;
            const std::string where =
                Utf8(place.name) + (place.ibge == 0 ? "" : " (" + std::to_string(place.ibge) + ")");
            const std::string line = Line(where, row);
            EXPECT_NE(page.find(line + "\n"), std::string::npos) << line;
        }
    // Rows of the list are marked as such in their source.
    for (const Place& place : Places())
        for (const HolidayRule& row : place.rules)
            if (row.basis == Basis::kList) {
                EXPECT_NE(std::string(row.source).find("no law found"), std::string::npos)
                    << row.name;
            }
    EXPECT_GT(rows, 100u);
}

}  // namespace
