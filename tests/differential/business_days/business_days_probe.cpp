// Answers business-day questions on standard input, one a line, with the
// library's operations, for the scripts that hold them against outside
// calendars. Calendars: suite, national, banking, market; a state by its
// code (SP) or a capital by its IBGE code (3550308), over the national
// calendar, or over the banks' with "/banking" (SP/banking). Questions and
// answers:
//   days CAL                       199 lines "YEAR FLAGS", one 0/1 per day
//   add CAL Y M D N                "Y M D", or "error CODE"
//   after CAL Y M D / before CAL Y M D   the same
//   count CAL Y1 M1 D1 Y2 M2 D2    the count, or "error CODE"
//   nth CAL Y M N                  "Y M D", "none", or "error CODE"
//   wage CAL Y M N                 the n-th wage day, the same
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "common/bilmex.h"

namespace {

bool ReadCalendar(std::istream& in, BusinessCalendar& calendar)
{
    std::string name;
    in >> name;
    if (name == "suite") return InitBusinessCalendar(&calendar, BILMEX_CALENDAR_SUITE) == 1;
    if (name == "national") return InitBusinessCalendar(&calendar, BILMEX_CALENDAR_NATIONAL) == 1;
    if (name == "banking") return InitBusinessCalendar(&calendar, BILMEX_CALENDAR_BANKING) == 1;
    if (name == "market") return InitBusinessCalendar(&calendar, BILMEX_CALENDAR_MARKET) == 1;
    const std::size_t slash = name.find('/');
    const std::string place = name.substr(0, slash);
    const std::string over = slash == std::string::npos ? "" : name.substr(slash + 1);
    const int32_t kind = over.empty()        ? BILMEX_CALENDAR_NATIONAL
                         : over == "banking" ? BILMEX_CALENDAR_BANKING
                                             : -1;
    if (!place.empty() && place[0] >= '0' && place[0] <= '9')
        return InitCityCalendar(&calendar, kind, std::stoi(place)) == 1;
    return InitStateCalendar(&calendar, kind, place.c_str()) == 1;
}

bool ReadDate(std::istream& in, DateRec& date)
{
    int32_t year = 0, month = 0, day = 0;
    if (!(in >> year >> month >> day)) return false;
    date = DateRec{year, static_cast<int8_t>(day), static_cast<int8_t>(month)};
    return true;
}

std::string Show(int32_t status, const DateRec& date)
{
    if (status == 0) return "none";
    if (status != 1) return "error " + std::to_string(status);
    return std::to_string(date.year) + " " + std::to_string(date.month) + " " +
           std::to_string(date.day);
}

void PrintDays(const BusinessCalendar& calendar)
{
    for (int32_t year = 1901; year <= 2099; ++year) {
        std::string flags;
        for (DateRec d{year, 1, 1}; d.year == year; NextDay(&d))
            flags += IsBusinessDay(&calendar, d.year, DayMonthOf(d)) == 1 ? '1' : '0';
        std::cout << year << ' ' << flags << '\n';
    }
}

std::string Answer(const std::string& line)
{
    std::istringstream in(line);
    std::string question;
    BusinessCalendar calendar;
    if (!(in >> question) || !ReadCalendar(in, calendar)) return "bad question";
    DateRec date{}, other{};
    if (question == "days") {
        PrintDays(calendar);
        return "";
    }
    if (question == "nth" || question == "wage") {
        int32_t year = 0, month = 0, n = 0;
        if (!(in >> year >> month >> n)) return "bad question";
        return Show(question == "nth" ? NthBusinessDay(&calendar, year, month, n, &date)
                                      : NthWageDay(&calendar, year, month, n, &date),
                    date);
    }
    if (!ReadDate(in, date)) return "bad question";
    if (question == "after") return Show(BusinessDayOnOrAfter(&calendar, &date), date);
    if (question == "before") return Show(BusinessDayOnOrBefore(&calendar, &date), date);
    if (question == "add") {
        int32_t n = 0;
        if (!(in >> n)) return "bad question";
        return Show(AddBusinessDays(&calendar, &date, n), date);
    }
    if (question == "count") {
        if (!ReadDate(in, other)) return "bad question";
        int32_t count = 0;
        const int32_t status = CountBusinessDays(&calendar, date.year, DayMonthOf(date), other.year,
                                                 DayMonthOf(other), &count);
        return status == 1 ? std::to_string(count) : "error " + std::to_string(status);
    }
    return "bad question";
}

}  // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string answer = Answer(line);
        if (!answer.empty()) std::cout << answer << '\n';
    }
    return 0;
}
