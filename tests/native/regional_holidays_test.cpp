// The states' and capitals' calendars: each place's own holidays of 2023 to
// 2026 day by day (names, business days and the days the laws move), the
// years each row starts and ends, the places by code, and the records that
// name them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "tests/native/date_cases.h"

namespace {

using namespace testing_dates;

constexpr int32_t kNational = BILMEX_CALENDAR_NATIONAL;
constexpr int32_t kBanking = BILMEX_CALENDAR_BANKING;

std::string Name(const BusinessCalendar* calendar, int32_t year, int day, int month)
{
    char buffer[BILMEX_HOLIDAY_NAME_SIZE];
    std::memset(buffer, 'x', sizeof buffer);
    return HolidayName(calendar, year,
                       MakeDayMonth(static_cast<int8_t>(day), static_cast<int8_t>(month)), buffer);
}

// A holiday of a place: on `day`/`month` of every year of 2023 to 2026 when
// year is 0, else of that year only.
struct Own {
    int32_t year;
    int day, month;
    const char* name;
};

struct PlaceCase {
    const char* state;  // a state's code, or a capital's state
    int32_t ibge;       // 0 for the state itself
    std::vector<Own> holidays;
};

constexpr const char* kConsciencia = "Dia da Consci\xEAncia Negra";
constexpr const char* kConceicao = "Nossa Senhora da Concei\xE7\xE3o";
constexpr const char* kCorpus = "Corpus Christi";
constexpr const char* kEvangelico = "Dia do Evang\xE9lico";
constexpr const char* kCriacao = "Cria\xE7\xE3o do Estado";

// Corpus Christi of 2023 to 2026: 8 June, 30 May, 19 June, 4 June.
std::vector<Own> CorpusChristi()
{
    return {{2023, 8, 6, kCorpus},
            {2024, 30, 5, kCorpus},
            {2025, 19, 6, kCorpus},
            {2026, 4, 6, kCorpus}};
}

std::vector<Own> With(std::vector<Own> a, const std::vector<Own>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each place's own days, beyond the national ones (20 November, a state's
// holiday before, is the nation's from 2024 on). The days that move:
// - Acre's, from a Monday to Thursday to the Friday: 23 January 2023 (a
//   Monday) is kept on 27 January; 20 January 2025 (a Monday) and 23 January
//   2025 (a Thursday) both on Friday 24 January; 20 January 2026 (a Tuesday)
//   on Friday 23 January, the Dia do Evangélico itself; 8 March 2023 on
//   Friday 10 March; 5 September 2023 and 2024 on Friday 8 and 6 September;
//   17 November 2025 (a Monday) on Friday 21, and 2026 (a Tuesday) on Friday
//   20 November, the national holiday;
// - Alagoas' Dia do Evangélico: Thursday 30 November 2023 on Friday 1
//   December;
// - Santa Catarina's two, to the Sunday after: 11 August on 13 August 2023,
//   11 August 2024 (a Sunday), 17 August 2025, 16 August 2026; 25 November on
//   26 November 2023, 1 December 2024, 30 November 2025, 29 November 2026.
const std::vector<PlaceCase>& Places()
{
    static const std::vector<PlaceCase> places = {
        {"AC",
         0,
         {{2023, 20, 1, "Dia do Cat\xF3lico"},
          {2023, 27, 1, kEvangelico},
          {2024, 20, 1, "Dia do Cat\xF3lico"},
          {2024, 26, 1, kEvangelico},
          {2025, 24, 1, kEvangelico},
          {2026, 23, 1, kEvangelico},
          {2023, 10, 3, "Dia Internacional da Mulher"},
          {2024, 8, 3, "Dia Internacional da Mulher"},
          {2025, 8, 3, "Dia Internacional da Mulher"},
          {2026, 8, 3, "Dia Internacional da Mulher"},
          {0, 15, 6, "Anivers\xE1rio do Acre"},
          {2023, 8, 9, "Dia da Amaz\xF4nia"},
          {2024, 6, 9, "Dia da Amaz\xF4nia"},
          {2025, 5, 9, "Dia da Amaz\xF4nia"},
          {2026, 5, 9, "Dia da Amaz\xF4nia"},
          {2023, 17, 11, "Tratado de Petr\xF3polis"},
          {2024, 17, 11, "Tratado de Petr\xF3polis"},
          {2025, 21, 11, "Tratado de Petr\xF3polis"}}},
        {"AC", 1200401, {{0, 28, 12, "Anivers\xE1rio de Rio Branco"}}},
        {"AL",
         0,
         {{0, 24, 6, "S\xE3o Jo\xE3o"},
          {0, 29, 6, "S\xE3o Pedro"},
          {0, 16, 9, "Emancipa\xE7\xE3o Pol\xEDtica de Alagoas"},
          {2023, 20, 11, kConsciencia},
          {2023, 1, 12, kEvangelico},
          {2024, 30, 11, kEvangelico},
          {2025, 30, 11, kEvangelico},
          {2026, 30, 11, kEvangelico}}},
        {"AL", 2704302, {{0, 8, 12, kConceicao}}},
        {"AM",
         0,
         {{0, 5, 9, "Eleva\xE7\xE3o do Amazonas \xE0 Categoria de Prov\xEDncia"},
          {2023, 20, 11, kConsciencia}}},
        {"AM", 1302603, {{0, 24, 10, "Anivers\xE1rio de Manaus"}, {0, 8, 12, kConceicao}}},
        {"AP",
         0,
         {{0, 19, 3, "Dia de S\xE3o Jos\xE9"},
          {0, 13, 9, "Cria\xE7\xE3o do Territ\xF3rio Federal do Amap\xE1"},
          {2023, 20, 11, kConsciencia}}},
        {"AP", 1600303, {{0, 4, 2, "Anivers\xE1rio de Macap\xE1"}}},
        {"BA", 0, {{0, 2, 7, "Independ\xEAncia da Bahia"}}},
        {"BA", 2927408,
         With(CorpusChristi(), {{0, 24, 6, "S\xE3o Jo\xE3o"},
                                {0, 8, 12, "Nossa Senhora da Concei\xE7\xE3o da Praia"}})},
        {"CE", 0, {{0, 25, 3, "Data Magna do Cear\xE1"}}},
        {"CE", 2304400,
         With(CorpusChristi(), {{0, 19, 3, "Dia de S\xE3o Jos\xE9"},
                                {0, 15, 8, "Nossa Senhora da Assun\xE7\xE3o"}})},
        {"DF", 0, {{0, 30, 11, kEvangelico}}},
        {"DF", 5300108, {}},
        {"ES", 0, {}},
        // Nossa Senhora da Penha, eight days after Easter Sunday.
        {"ES", 3205309,
         With(CorpusChristi(), {{2023, 17, 4, "Nossa Senhora da Penha"},
                                {2024, 8, 4, "Nossa Senhora da Penha"},
                                {2025, 28, 4, "Nossa Senhora da Penha"},
                                {2026, 13, 4, "Nossa Senhora da Penha"},
                                {0, 8, 9, "Nossa Senhora da Vit\xF3ria"}})},
        {"GO", 0, {{0, 26, 7, "Funda\xE7\xE3o da Cidade de Goi\xE1s"}}},
        {"GO",
         5208707,
         {{0, 24, 5, "Nossa Senhora Auxiliadora"}, {0, 24, 10, "Anivers\xE1rio de Goi\xE2nia"}}},
        {"MA", 0, {{0, 28, 7, "Ades\xE3o do Maranh\xE3o \xE0 Independ\xEAncia do Brasil"}}},
        {"MA", 2111300, {{0, 8, 9, "Anivers\xE1rio de S\xE3o Lu\xEDs"}, {0, 8, 12, kConceicao}}},
        {"MG", 0, {}},
        {"MG", 3106200,
         With(CorpusChristi(), {{0, 15, 8, "Assun\xE7\xE3o de Nossa Senhora"},
                                {0, 8, 12, "Imaculada Concei\xE7\xE3o"}})},
        {"MS", 0, {{0, 11, 10, kCriacao}}},
        {"MS", 5002704, {{0, 26, 8, "Anivers\xE1rio de Campo Grande"}}},
        {"MT", 0, {{2023, 20, 11, kConsciencia}}},
        {"MT", 5103403,
         With(CorpusChristi(), {{0, 8, 4, "Anivers\xE1rio de Cuiab\xE1"}, {0, 8, 12, kConceicao}})},
        {"PA", 0, {{0, 15, 8, "Ades\xE3o do Gr\xE3o-Par\xE1 \xE0 Independ\xEAncia do Brasil"}}},
        {"PA", 1501402, {{0, 12, 1, "Anivers\xE1rio de Bel\xE9m"}, {0, 8, 12, kConceicao}}},
        {"PB",
         0,
         {{0, 26, 7, "Homenagem a Jo\xE3o Pessoa"},
          {0, 5, 8,
           "Funda\xE7\xE3o do Estado da Para\xED"
           "ba"}}},
        {"PB", 2507507, {{0, 8, 12, kConceicao}}},
        {"PE", 0, {{0, 6, 3, "Data Magna de Pernambuco"}, {0, 24, 6, "S\xE3o Jo\xE3o"}}},
        {"PE", 2611606, {{0, 16, 7, "Nossa Senhora do Carmo"}, {0, 8, 12, kConceicao}}},
        {"PI", 0, {{0, 13, 3, "Dia da Batalha do Jenipapo"}, {0, 19, 10, "Dia do Piau\xED"}}},
        {"PI", 2211001, {{0, 16, 8, "Anivers\xE1rio de Teresina"}, {0, 8, 12, kConceicao}}},
        {"PR", 0, {{0, 19, 12, "Emancipa\xE7\xE3o Pol\xEDtica do Paran\xE1"}}},
        {"PR", 4106902, {{0, 8, 9, "Nossa Senhora da Luz dos Pinhais"}}},
        // Carnival Tuesday: 21 February 2023, 13 February 2024, 4 March
        // 2025, 17 February 2026.
        {"RJ",
         0,
         {{0, 23, 4, "Dia de S\xE3o Jorge"},
          {2023, 21, 2, "Carnaval"},
          {2024, 13, 2, "Carnaval"},
          {2025, 4, 3, "Carnaval"},
          {2026, 17, 2, "Carnaval"},
          {2023, 20, 11, kConsciencia}}},
        {"RJ", 3304557, {{0, 20, 1, "Dia de S\xE3o Sebasti\xE3o"}, {0, 8, 12, kConceicao}}},
        {"RN", 0, {{0, 29, 6, "S\xE3o Pedro"}, {0, 3, 10, "M\xE1rtires de Cunha\xFA e Urua\xE7u"}}},
        {"RN", 2408102, {{0, 21, 11, "Nossa Senhora da Apresenta\xE7\xE3o"}}},
        {"RO", 0, {{0, 4, 1, kCriacao}, {0, 18, 6, kEvangelico}}},
        {"RO",
         1100205,
         {{0, 24, 1, "Instala\xE7\xE3o do Munic\xEDpio"}, {0, 24, 5, "Nossa Senhora Auxiliadora"}}},
        {"RR", 0, {{0, 5, 10, kCriacao}}},
        {"RR", 1400100, {{0, 9, 7, "Anivers\xE1rio de Boa Vista"}, {0, 8, 12, kConceicao}}},
        {"RS", 0, {{0, 20, 9, "Revolu\xE7\xE3o Farroupilha"}}},
        {"RS", 4314902, {{0, 2, 2, "Nossa Senhora dos Navegantes"}}},
        {"SC",
         0,
         {{2023, 13, 8, "Dia de Santa Catarina"},
          {2024, 11, 8, "Dia de Santa Catarina"},
          {2025, 17, 8, "Dia de Santa Catarina"},
          {2026, 16, 8, "Dia de Santa Catarina"},
          {2023, 26, 11, "Santa Catarina de Alexandria"},
          {2024, 1, 12, "Santa Catarina de Alexandria"},
          {2025, 30, 11, "Santa Catarina de Alexandria"},
          {2026, 29, 11, "Santa Catarina de Alexandria"}}},
        {"SC", 4205407, {{0, 23, 3, "Anivers\xE1rio de Florian\xF3polis"}}},
        {"SE", 0, {{0, 8, 7, "Emancipa\xE7\xE3o Pol\xEDtica de Sergipe"}}},
        {"SE", 2800308, {{0, 17, 3, "Anivers\xE1rio de Aracaju"}, {0, 8, 12, kConceicao}}},
        {"SP", 0, {{0, 9, 7, "Revolu\xE7\xE3o Constitucionalista"}}},
        {"SP", 3550308,
         With(CorpusChristi(),
              {{0, 25, 1, "Anivers\xE1rio de S\xE3o Paulo"}, {2023, 20, 11, kConsciencia}})},
        {"TO",
         0,
         {{0, 18, 3, "Autonomia do Estado"},
          {0, 8, 9, "Nossa Senhora da Natividade"},
          {0, 5, 10, kCriacao}}},
        {"TO", 1721000, {{0, 20, 5, "Anivers\xE1rio de Palmas"}}},
    };
    return places;
}

// The expected own holidays of a place (a capital's with its state's), by
// date text.
std::map<std::string, std::string> ExpectedDays(const PlaceCase& place)
{
    std::vector<Own> holidays = place.holidays;
    if (place.ibge != 0)
        for (const PlaceCase& state : Places())
            if (state.ibge == 0 && std::string(state.state) == place.state)
                holidays = With(state.holidays, holidays);
    std::map<std::string, std::string> days;
    for (const Own& own : holidays)
        for (int32_t year = 2023; year <= 2026; ++year)
            if (own.year == 0 || own.year == year)
                days.emplace(Show(Date{year, own.day, own.month}), own.name);
    return days;
}

TEST(RegionalCalendars, EachPlacesOwnHolidaysOf2023To2026)
{
    BusinessCalendar national;
    ASSERT_EQ(InitBusinessCalendar(&national, kNational), 1);
    ASSERT_EQ(Places().size(), 54u);
    for (const PlaceCase& place : Places()) {
        SCOPED_TRACE(std::string(place.state) + " " + std::to_string(place.ibge));
        const BusinessCalendar calendar = place.ibge == 0 ? StateCalendar(kNational, place.state)
                                                          : CityCalendar(kNational, place.ibge);
        const std::map<std::string, std::string> expected = ExpectedDays(place);
        std::size_t seen = 0;
        for (DateRec d{2023, 1, 1}; d.year <= 2026; NextDay(&d)) {
            SCOPED_TRACE(Show(d));
            const std::string nationalName = Name(&national, d.year, d.day, d.month);
            const std::string name = Name(&calendar, d.year, d.day, d.month);
            const auto found = expected.find(Show(d));
            if (!nationalName.empty()) {
                EXPECT_EQ(name, nationalName);  // the nation's name comes first
            } else {
                EXPECT_EQ(name, found == expected.end() ? "" : found->second);
                if (found != expected.end()) ++seen;
            }
            const int32_t weekDay = WeekDay(d.year, DayMonthOf(d));
            const int32_t business = name.empty() && weekDay != 1 && weekDay != 7 ? 1 : 0;
            EXPECT_EQ(IsBusinessDay(&calendar, d.year, DayMonthOf(d)), business);
        }
        EXPECT_EQ(seen, expected.size());  // none is shadowed by a national day
    }
}

TEST(RegionalCalendars, RowsStartAndEndInTheYearsOfTheirLaws)
{
    BusinessCalendar national, banking, suite{};
    ASSERT_EQ(InitBusinessCalendar(&national, kNational), 1);
    ASSERT_EQ(InitBusinessCalendar(&banking, kBanking), 1);
    const BusinessCalendar sp = StateCalendar(kNational, "SP"), rj = StateCalendar(kNational, "RJ"),
                           rio = CityCalendar(kNational, 3304557),
                           spCity = CityCalendar(kNational, 3550308),
                           rs = StateCalendar(kNational, "RS"), pe = StateCalendar(kNational, "PE"),
                           ap = StateCalendar(kNational, "AP"), al = StateCalendar(kNational, "AL"),
                           ac = StateCalendar(kNational, "AC"),
                           fortaleza = CityCalendar(kNational, 2304400),
                           floripa = CityCalendar(kNational, 4205407),
                           salvador = CityCalendar(kNational, 2927408),
                           rn = StateCalendar(kNational, "RN"), pb = StateCalendar(kNational, "PB");
    const struct {
        const char* what;
        const BusinessCalendar* calendar;
        Date date;
        const char* name;
    } cases[] = {
        // The federal law.
        {"Decreto 155-B/1890", &national, {1930, 12, 10}, "Descobrimento da Am\xE9rica"},
        {"Decreto 19.488/1930", &national, {1931, 12, 10}, ""},
        {"Lei 6.802/1980", &national, {1979, 12, 10}, ""},
        {"Lei 6.802/1980", &national, {1980, 12, 10}, "Nossa Senhora Aparecida"},
        {"the suite's count", &suite, {1979, 12, 10}, "Nossa Senhora Aparecida"},
        {"Decreto 3/1891", &national, {1930, 24, 2}, "Promulga\xE7\xE3o da Constitui\xE7\xE3o"},
        {"Decreto 19.488/1930", &national, {1931, 24, 2}, ""},
        {"Decreto 4.497/1922", &national, {1921, 25, 12}, ""},
        {"Decreto 4.497/1922", &national, {1922, 25, 12}, "Natal"},
        {"Decreto 4.859/1924", &national, {1924, 1, 5}, ""},
        {"Decreto 4.859/1924", &national, {1925, 1, 5}, "Dia do Trabalho"},
        {"Decreto 19.488/1930", &national, {1932, 21, 4}, ""},
        {"Decreto 22.647/1933", &national, {1933, 21, 4}, "Tiradentes"},
        {"Decreto 22.647/1933", &national, {1948, 21, 4}, "Tiradentes"},
        {"Lei 662/1949", &national, {1949, 21, 4}, ""},
        {"Lei 662/1949", &national, {1950, 21, 4}, ""},
        {"Lei 1.266/1950", &national, {1951, 21, 4}, "Tiradentes"},
        {"Lei 14.759/2023", &national, {2023, 20, 11}, ""},
        {"Lei 14.759/2023",
         &national,
         {2024, 20, 11},
         "Dia Nacional de Zumbi e da Consci\xEAncia Negra"},
        {"Resolu\xE7\xE3o CMN 2.596/1999", &banking, {1998, 31, 12}, ""},
        {"Resolu\xE7\xE3o CMN 2.596/1999", &banking, {1999, 31, 12}, "\xDAltimo dia do ano"},
        // The states and capitals.
        {"Lei 9.497/1997", &sp, {1996, 9, 7}, ""},
        {"Lei 9.497/1997", &sp, {1997, 9, 7}, "Revolu\xE7\xE3o Constitucionalista"},
        {"Lei 17.264/2020", &sp, {2020, 9, 7}, ""},
        {"Lei 17.264/2020", &sp, {2020, 25, 5}, "Revolu\xE7\xE3o Constitucionalista"},
        {"Lei 17.264/2020", &sp, {2021, 9, 7}, "Revolu\xE7\xE3o Constitucionalista"},
        {"Lei 5.198/2008", &rj, {2007, 23, 4}, ""},
        {"Lei 5.198/2008", &rj, {2008, 23, 4}, "Dia de S\xE3o Jorge"},
        {"Lei 3.302/2001", &rio, {2001, 23, 4}, ""},
        {"Lei 3.302/2001", &rio, {2002, 23, 4}, "Dia de S\xE3o Jorge"},
        {"Lei 3.302/2001", &rio, {2007, 23, 4}, "Dia de S\xE3o Jorge"},
        {"Lei 4.007/2002", &rj, {2001, 20, 11}, ""},
        {"Lei 4.007/2002", &rj, {2002, 20, 11}, "Dia da Consci\xEAncia Negra"},
        {"Lei 5.243/2008", &rj, {2008, 5, 2}, ""},
        {"Lei 5.243/2008", &rj, {2009, 24, 2}, "Carnaval"},
        {"Decreto 36.180/1995", &rs, {1994, 20, 9}, ""},
        {"Decreto 36.180/1995", &rs, {1995, 20, 9}, "Revolu\xE7\xE3o Farroupilha"},
        {"Lei 16.059/2017", &pe, {2017, 6, 3}, ""},
        {"Lei 16.059/2017", &pe, {2018, 6, 3}, "Data Magna de Pernambuco"},
        {"Lei 1.696/2012", &ap, {2011, 25, 7}, ""},
        {"Lei 1.696/2012", &ap, {2012, 25, 7}, "Dia de S\xE3o Tiago"},
        {"Lei 1.696/2012", &ap, {2018, 25, 7}, "Dia de S\xE3o Tiago"},
        {"Lei 1.696/2012", &ap, {2019, 25, 7}, ""},
        {"Constitui\xE7\xE3o do Amap\xE1", &ap, {1991, 13, 9}, ""},
        {"Constitui\xE7\xE3o do Amap\xE1",
         &ap,
         {1992, 13, 9},
         "Cria\xE7\xE3o do Territ\xF3rio Federal do Amap\xE1"},
        {"Lei 7.530/2013", &al, {2012, 30, 11}, ""},
        {"Lei 7.530/2013", &al, {2013, 30, 11}, "Dia do Evang\xE9lico"},
        // Lei 2.126/2009: Monday 17 November 2008 on the day, Tuesday 17
        // November 2009 on Friday 20.
        {"Lei 57/1965", &ac, {2008, 17, 11}, "Tratado de Petr\xF3polis"},
        {"Lei 2.126/2009", &ac, {2009, 17, 11}, ""},
        {"Lei 2.126/2009", &ac, {2009, 20, 11}, "Tratado de Petr\xF3polis"},
        {"Lei 8.913/2006", &rn, {2006, 3, 10}, ""},
        {"Lei 8.913/2006", &rn, {2007, 3, 10}, "M\xE1rtires de Cunha\xFA e Urua\xE7u"},
        {"Lei 3.489/1967", &pb, {1967, 5, 8}, ""},
        {"Lei 3.489/1967",
         &pb,
         {1968, 5, 8},
         "Funda\xE7\xE3o do Estado da Para\xED"
         "ba"},
        {"Lei 8.796/2003", &fortaleza, {2003, 19, 3}, ""},
        {"Lei 8.796/2003", &fortaleza, {2004, 19, 3}, "Dia de S\xE3o Jos\xE9"},
        {"Lei 3.247/1989", &floripa, {1989, 23, 3}, ""},
        {"Lei 3.247/1989", &floripa, {1990, 23, 3}, "Anivers\xE1rio de Florian\xF3polis"},
        {"Lei 13.707/2004", &spCity, {2003, 20, 11}, ""},
        {"Lei 13.707/2004", &spCity, {2004, 20, 11}, "Dia da Consci\xEAncia Negra"},
        // Rows from the yearly lists hold from 1996 on.
        {"the city's list", &salvador, {1995, 8, 12}, ""},
        {"the city's list", &salvador, {1996, 8, 12}, "Nossa Senhora da Concei\xE7\xE3o da Praia"},
        {"Lei 14.485/2007", &spCity, {1995, 25, 1}, ""},
        {"Lei 14.485/2007", &spCity, {1996, 25, 1}, "Anivers\xE1rio de S\xE3o Paulo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + Show(c.date));
        EXPECT_EQ(Name(c.calendar, c.date.year, c.date.day, c.date.month), c.name);
    }
    // The moved holiday is a business day on its date, not on the Friday.
    EXPECT_EQ(IsBusinessDay(&sp, 2020, MakeDayMonth(9, 7)), 1);   // a Thursday
    EXPECT_EQ(IsBusinessDay(&sp, 2020, MakeDayMonth(25, 5)), 0);  // a Monday
    EXPECT_EQ(IsBusinessDay(&ac, 2009, MakeDayMonth(17, 11)), 1);
    EXPECT_EQ(IsBusinessDay(&ac, 2009, MakeDayMonth(20, 11)), 0);
}

TEST(RegionalCalendars, PlacesByCodeAndTheirErrors)
{
    BusinessCalendar calendar;
    const struct {
        int32_t kind;
        const char* state;  // null: ask for the city
        int32_t ibge;
        int32_t expected;
    } cases[] = {
        {kNational, "SP", 0, 1},
        {kBanking, "rj", 0, 1},
        {kNational, "Sp", 0, 1},
        {kBanking, nullptr, 3550308, 1},
        {kNational, nullptr, 5300108, 1},
        {kNational, "XX", 0, BILMEX_PLACE_UNKNOWN},
        {kNational, "S", 0, BILMEX_PLACE_UNKNOWN},
        {kNational, "SPX", 0, BILMEX_PLACE_UNKNOWN},
        {kNational, "", 0, BILMEX_PLACE_UNKNOWN},
        {kNational, nullptr, 3550307, BILMEX_PLACE_UNKNOWN},  // not a capital
        {kNational, nullptr, 0, BILMEX_PLACE_UNKNOWN},
        {BILMEX_CALENDAR_SUITE, "SP", 0, BILMEX_CALENDAR_INVALID},
        {BILMEX_CALENDAR_MARKET, "SP", 0, BILMEX_CALENDAR_INVALID},
        {BILMEX_CALENDAR_MARKET, nullptr, 3550308, BILMEX_CALENDAR_INVALID},
        {7, "SP", 0, BILMEX_CALENDAR_INVALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state == nullptr ? "city" : c.state) + " " +
                     std::to_string(c.ibge) + " kind " + std::to_string(c.kind));
        std::memset(&calendar, 0x5A, sizeof calendar);
        const int32_t result = c.state == nullptr ? InitCityCalendar(&calendar, c.kind, c.ibge)
                                                  : InitStateCalendar(&calendar, c.kind, c.state);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(calendar.count, 0);
        if (c.expected == 1) {
            EXPECT_EQ(calendar.kind & 0xFF, c.kind);
            EXPECT_NE(calendar.kind >> 8, 0);
        } else {
            EXPECT_EQ(calendar.kind, BILMEX_CALENDAR_SUITE);
        }
    }
    EXPECT_EQ(InitStateCalendar(nullptr, kNational, "SP"), BILMEX_CALENDAR_INVALID);
    EXPECT_EQ(InitCityCalendar(nullptr, kNational, 3550308), BILMEX_CALENDAR_INVALID);
}

TEST(RegionalCalendars, APlacesCalendarTakesTheCallersDatesAndTheBanksDays)
{
    // São Paulo over the banks' calendar: Corpus Christi is the banks' and
    // the city's, counted once; a company's own day goes on top.
    BusinessCalendar city = CityCalendar(kBanking, 3550308);
    ASSERT_EQ(AddHolidayDate(&city, 2024, MakeDayMonth(31, 5), "Ponte"), 1);
    EXPECT_EQ(Name(&city, 2024, 30, 5), kCorpus);
    EXPECT_EQ(Name(&city, 2024, 31, 5), "Ponte");
    EXPECT_EQ(Name(&city, 2024, 25, 1), "Anivers\xE1rio de S\xE3o Paulo");
    EXPECT_EQ(Name(&city, 2024, 9, 7), "Revolu\xE7\xE3o Constitucionalista");
    DateRec due{2024, 29, 5};
    ASSERT_EQ(AddBusinessDays(&city, &due, 1), 1);
    EXPECT_EQ(Show(due), "3/6/2024");
    // 2024 has 262 Mondays to Fridays; the banks close on 1 January, 12 and
    // 13 February, 29 March, 1 May, 30 May, 15 and 20 November, 25 and 31
    // December; São Paulo adds Thursday 25 January and Tuesday 9 July, the
    // company 31 May.
    int32_t count = 0;
    ASSERT_EQ(
        CountBusinessDays(&city, 2023, MakeDayMonth(31, 12), 2024, MakeDayMonth(31, 12), &count),
        1);
    EXPECT_EQ(count, 262 - 10 - 2 - 1);
}

}  // namespace
