// The holidays of the 27 units of the federation and of their capitals, as
// rows: each with its day, the years it holds and its source, the law that
// sets it or, where no law was found, the official yearly calendars
// (Basis::kList). Names are Windows-1252.
//
// Lei 9.093/1995 leaves each state one civil holiday (its data magna) and
// each city its days of guard, four at most with Good Friday; several states
// keep more by law. Rows of a list, and rows whose law consolidates older
// ones without their years, hold from 1996, the first year after that law:
// the years before are not covered for them. A capital's calendar is its
// state's rows and its own. Days the national calendar keeps already (Good
// Friday, Finados, 20 November from 2024) are not repeated.
#include "common/calendar/detail/regional_holidays.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/bilmex.h"
#include "common/calendar/detail/national_holidays.h"

namespace bilmex::detail {

namespace {

constexpr int kListFrom = 1996;
constexpr int kLast = kLastCivilYear;
constexpr Basis kList = Basis::kList;
constexpr char kStateList[] = "the state's yearly holiday decree; no law found";
constexpr char kCityList[] = "the city's yearly holiday calendar; no law found";
constexpr Move kToFriday = Move::kToFriday;

// ---- The states ------------------------------------------------------------

// Lei 2.126/2009 (19 June 2009) moves the state's holidays that fall on a
// Monday to Thursday to the Friday, but for the state's anniversary.
constexpr HolidayRule kAcre[] = {
    Fixed(23, 1, 2005, 2009, "Dia do Evang\xE9lico", "Lei 1.538/2004"),
    Fixed(23, 1, 2010, kLast, "Dia do Evang\xE9lico", "Lei 1.538/2004; Lei 2.126/2009", Basis::kLaw,
          kToFriday),
    Fixed(20, 1, 2017, kLast, "Dia do Cat\xF3lico", "Lei 3.137/2016; Lei 2.126/2009", Basis::kLaw,
          kToFriday),
    Fixed(8, 3, 2002, 2009, "Dia Internacional da Mulher", "Lei 1.411/2001"),
    Fixed(8, 3, 2010, kLast, "Dia Internacional da Mulher", "Lei 1.411/2001; Lei 2.126/2009",
          Basis::kLaw, kToFriday),
    Fixed(15, 6, 1965, kLast, "Anivers\xE1rio do Acre", "Lei 14/1964"),
    Fixed(5, 9, 1969, 2008, "Dia da Amaz\xF4nia", "Lei 243/1968"),
    Fixed(5, 9, 2009, kLast, "Dia da Amaz\xF4nia", "Lei 243/1968; Lei 2.126/2009", Basis::kLaw,
          kToFriday),
    Fixed(17, 11, 1966, 2008, "Tratado de Petr\xF3polis", "Lei 57/1965"),
    Fixed(17, 11, 2009, kLast, "Tratado de Petr\xF3polis", "Lei 57/1965; Lei 2.126/2009",
          Basis::kLaw, kToFriday),
};

constexpr HolidayRule kAlagoas[] = {
    Fixed(24, 6, kListFrom, kLast, "S\xE3o Jo\xE3o", kStateList, kList),
    Fixed(29, 6, kListFrom, kLast, "S\xE3o Pedro", kStateList, kList),
    Fixed(16, 9, kListFrom, kLast, "Emancipa\xE7\xE3o Pol\xEDtica de Alagoas", kStateList, kList),
    Fixed(20, 11, kListFrom, kLast, "Dia da Consci\xEAncia Negra", kStateList, kList),
    // On a Tuesday the Monday before, on a Thursday the Friday after.
    Fixed(30, 11, 2013, kLast, "Dia do Evang\xE9lico", "Lei 7.530/2013", Basis::kLaw,
          Move::kTuesdayThursday),
};

constexpr HolidayRule kAmazonas[] = {
    Fixed(5, 9, kListFrom, kLast, "Eleva\xE7\xE3o do Amazonas \xE0 Categoria de Prov\xEDncia",
          kStateList, kList),
    Fixed(20, 11, kListFrom, kLast, "Dia da Consci\xEAncia Negra", kStateList, kList),
};

constexpr HolidayRule kAmapa[] = {
    Fixed(19, 3, kListFrom, kLast, "Dia de S\xE3o Jos\xE9", kStateList, kList),
    Fixed(25, 7, 2012, 2018, "Dia de S\xE3o Tiago",
          "Lei 1.696/2012; held unconstitutional by the STF in September 2018"),
    Fixed(13, 9, 1992, kLast, "Cria\xE7\xE3o do Territ\xF3rio Federal do Amap\xE1",
          "Constitui\xE7\xE3o do Estado do Amap\xE1 (1991), art. 355"),
    Fixed(20, 11, kListFrom, kLast, "Dia da Consci\xEAncia Negra", kStateList, kList),
};

constexpr HolidayRule kBahia[] = {
    Fixed(2, 7, kListFrom, kLast, "Independ\xEAncia da Bahia", kStateList, kList),
};

constexpr HolidayRule kCeara[] = {
    Fixed(25, 3, kListFrom, kLast, "Data Magna do Cear\xE1", kStateList, kList),
};

constexpr HolidayRule kDistritoFederal[] = {
    Fixed(30, 11, kListFrom, kLast, "Dia do Evang\xE9lico", kStateList, kList),
};

constexpr HolidayRule kGoias[] = {
    Fixed(26, 7, kListFrom, kLast, "Funda\xE7\xE3o da Cidade de Goi\xE1s", kStateList, kList),
};

constexpr HolidayRule kMaranhao[] = {
    Fixed(28, 7, 1965, kLast, "Ades\xE3o do Maranh\xE3o \xE0 Independ\xEAncia do Brasil",
          "Lei 2.457/1964"),
};

constexpr HolidayRule kMatoGrossoDoSul[] = {
    Fixed(11, 10, kListFrom, kLast, "Cria\xE7\xE3o do Estado", kStateList, kList),
};

constexpr HolidayRule kMatoGrosso[] = {
    Fixed(20, 11, kListFrom, kLast, "Dia da Consci\xEAncia Negra", kStateList, kList),
};

constexpr HolidayRule kPara[] = {
    Fixed(15, 8, kListFrom, kLast, "Ades\xE3o do Gr\xE3o-Par\xE1 \xE0 Independ\xEAncia do Brasil",
          kStateList, kList),
};

constexpr HolidayRule kParaiba[] = {
    Fixed(26, 7, kListFrom, kLast, "Homenagem a Jo\xE3o Pessoa", kStateList, kList),
    Fixed(5, 8, 1968, kLast,
          "Funda\xE7\xE3o do Estado da Para\xED"
          "ba",
          "Lei 3.489/1967"),
};

constexpr HolidayRule kPernambuco[] = {
    Fixed(6, 3, 2018, kLast, "Data Magna de Pernambuco", "Lei 16.059/2017"),
    Fixed(24, 6, kListFrom, kLast, "S\xE3o Jo\xE3o", kStateList, kList),
};

constexpr HolidayRule kPiaui[] = {
    Fixed(13, 3, kListFrom, kLast, "Dia da Batalha do Jenipapo", kStateList, kList),
    Fixed(19, 10, 1937, kLast, "Dia do Piau\xED", "Lei 176/1937"),
};

constexpr HolidayRule kParana[] = {
    Fixed(19, 12, kListFrom, kLast, "Emancipa\xE7\xE3o Pol\xEDtica do Paran\xE1", kStateList,
          kList),
};

constexpr HolidayRule kRioDeJaneiro[] = {
    Fixed(23, 4, 2008, kLast, "Dia de S\xE3o Jorge", "Lei 5.198/2008"),
    FromEaster(kCarnivalTuesday, 2009, kLast, "Carnaval", "Lei 5.243/2008"),
    Fixed(20, 11, 2002, kLast, "Dia da Consci\xEAncia Negra", "Lei 4.007/2002"),
};

constexpr HolidayRule kRioGrandeDoNorte[] = {
    Fixed(29, 6, kListFrom, kLast, "S\xE3o Pedro", kStateList, kList),
    Fixed(3, 10, 2007, kLast, "M\xE1rtires de Cunha\xFA e Urua\xE7u", "Lei 8.913/2006"),
};

constexpr HolidayRule kRondonia[] = {
    Fixed(4, 1, 2011, kLast, "Cria\xE7\xE3o do Estado", "Lei 2.291/2010"),
    Fixed(18, 6, 2002, kLast, "Dia do Evang\xE9lico", "Lei 1.026/2001"),
};

constexpr HolidayRule kRoraima[] = {
    Fixed(5, 10, kListFrom, kLast, "Cria\xE7\xE3o do Estado", kStateList, kList),
};

constexpr HolidayRule kRioGrandeDoSul[] = {
    Fixed(20, 9, 1995, kLast, "Revolu\xE7\xE3o Farroupilha",
          "Constitui\xE7\xE3o do Estado, art. 6; Decreto 36.180/1995"),
};

// Both are kept on the Sunday after, so they move no business day.
constexpr HolidayRule kSantaCatarina[] = {
    Fixed(11, 8, kListFrom, kLast, "Dia de Santa Catarina", kStateList, kList, Move::kToSunday),
    Fixed(25, 11, kListFrom, kLast, "Santa Catarina de Alexandria", kStateList, kList,
          Move::kToSunday),
};

constexpr HolidayRule kSergipe[] = {
    Fixed(8, 7, kListFrom, kLast, "Emancipa\xE7\xE3o Pol\xEDtica de Sergipe", kStateList, kList),
};

constexpr HolidayRule kSaoPaulo[] = {
    Fixed(9, 7, 1997, 2019, "Revolu\xE7\xE3o Constitucionalista", "Lei 9.497/1997"),
    Fixed(25, 5, 2020, 2020, "Revolu\xE7\xE3o Constitucionalista",
          "Lei 9.497/1997, moved in 2020 by Lei 17.264/2020"),
    Fixed(9, 7, 2021, kLast, "Revolu\xE7\xE3o Constitucionalista", "Lei 9.497/1997"),
};

constexpr HolidayRule kTocantins[] = {
    Fixed(18, 3, 1998, kLast, "Autonomia do Estado", "Lei 960/1998"),
    Fixed(8, 9, kListFrom, kLast, "Nossa Senhora da Natividade", kStateList, kList),
    Fixed(5, 10, kListFrom, kLast, "Cria\xE7\xE3o do Estado", kStateList, kList),
};

// ---- The capitals ----------------------------------------------------------

constexpr HolidayRule kRioBranco[] = {
    Fixed(28, 12, kListFrom, kLast, "Anivers\xE1rio de Rio Branco", kCityList, kList),
};

constexpr HolidayRule kMaceio[] = {
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kManaus[] = {
    Fixed(24, 10, kListFrom, kLast, "Anivers\xE1rio de Manaus", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kMacapa[] = {
    Fixed(4, 2, kListFrom, kLast, "Anivers\xE1rio de Macap\xE1", kCityList, kList),
};

constexpr HolidayRule kSalvador[] = {
    FromEaster(kCorpusChristi, kListFrom, kLast, "Corpus Christi", kCityList, kList),
    Fixed(24, 6, kListFrom, kLast, "S\xE3o Jo\xE3o", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o da Praia", kCityList, kList),
};

constexpr HolidayRule kFortaleza[] = {
    Fixed(19, 3, 2004, kLast, "Dia de S\xE3o Jos\xE9", "Lei 8.796/2003"),
    FromEaster(kCorpusChristi, 2004, kLast, "Corpus Christi", "Lei 8.796/2003"),
    Fixed(15, 8, 2004, kLast, "Nossa Senhora da Assun\xE7\xE3o", "Lei 8.796/2003"),
};

constexpr HolidayRule kVitoria[] = {
    FromEaster(8, kListFrom, kLast, "Nossa Senhora da Penha", kCityList, kList),
    FromEaster(kCorpusChristi, kListFrom, kLast, "Corpus Christi", kCityList, kList),
    Fixed(8, 9, kListFrom, kLast, "Nossa Senhora da Vit\xF3ria", kCityList, kList),
};

constexpr HolidayRule kGoiania[] = {
    Fixed(24, 5, kListFrom, kLast, "Nossa Senhora Auxiliadora", kCityList, kList),
    Fixed(24, 10, kListFrom, kLast, "Anivers\xE1rio de Goi\xE2nia", kCityList, kList),
};

constexpr HolidayRule kSaoLuis[] = {
    Fixed(8, 9, kListFrom, kLast, "Anivers\xE1rio de S\xE3o Lu\xEDs", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kBeloHorizonte[] = {
    FromEaster(kCorpusChristi, kListFrom, kLast, "Corpus Christi", kCityList, kList),
    Fixed(15, 8, kListFrom, kLast, "Assun\xE7\xE3o de Nossa Senhora", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Imaculada Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kCampoGrande[] = {
    Fixed(26, 8, kListFrom, kLast, "Anivers\xE1rio de Campo Grande", kCityList, kList),
};

constexpr HolidayRule kCuiaba[] = {
    Fixed(8, 4, kListFrom, kLast, "Anivers\xE1rio de Cuiab\xE1", kCityList, kList),
    FromEaster(kCorpusChristi, kListFrom, kLast, "Corpus Christi", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kBelem[] = {
    Fixed(12, 1, kListFrom, kLast, "Anivers\xE1rio de Bel\xE9m", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kJoaoPessoa[] = {
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kRecife[] = {
    Fixed(16, 7, kListFrom, kLast, "Nossa Senhora do Carmo", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kTeresina[] = {
    Fixed(16, 8, kListFrom, kLast, "Anivers\xE1rio de Teresina", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kCuritiba[] = {
    Fixed(8, 9, kListFrom, kLast, "Nossa Senhora da Luz dos Pinhais", kCityList, kList),
};

constexpr HolidayRule kRioDeJaneiroCity[] = {
    Fixed(20, 1, kListFrom, kLast, "Dia de S\xE3o Sebasti\xE3o",
          "Lei 5.146/2010, consolidating older laws"),
    Fixed(23, 4, 2002, 2007, "Dia de S\xE3o Jorge", "Lei 3.302/2001; the state's from 2008"),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kNatal[] = {
    Fixed(21, 11, kListFrom, kLast, "Nossa Senhora da Apresenta\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kPortoVelho[] = {
    Fixed(24, 1, kListFrom, kLast, "Instala\xE7\xE3o do Munic\xEDpio", kCityList, kList),
    Fixed(24, 5, kListFrom, kLast, "Nossa Senhora Auxiliadora", kCityList, kList),
};

constexpr HolidayRule kBoaVista[] = {
    Fixed(9, 7, kListFrom, kLast, "Anivers\xE1rio de Boa Vista", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kPortoAlegre[] = {
    Fixed(2, 2, kListFrom, kLast, "Nossa Senhora dos Navegantes", kCityList, kList),
};

constexpr HolidayRule kFlorianopolis[] = {
    Fixed(23, 3, 1990, kLast, "Anivers\xE1rio de Florian\xF3polis",
          "Lei 832/1967 as written by Lei 3.247/1989"),
};

constexpr HolidayRule kAracaju[] = {
    Fixed(17, 3, kListFrom, kLast, "Anivers\xE1rio de Aracaju", kCityList, kList),
    Fixed(8, 12, kListFrom, kLast, "Nossa Senhora da Concei\xE7\xE3o", kCityList, kList),
};

constexpr HolidayRule kSaoPauloCity[] = {
    Fixed(25, 1, kListFrom, kLast, "Anivers\xE1rio de S\xE3o Paulo",
          "Lei 14.485/2007, consolidating older laws"),
    FromEaster(kCorpusChristi, kListFrom, kLast, "Corpus Christi",
               "Lei 14.485/2007, consolidating older laws"),
    Fixed(20, 11, 2004, kLast, "Dia da Consci\xEAncia Negra", "Lei 13.707/2004; Lei 14.485/2007"),
};

constexpr HolidayRule kPalmas[] = {
    Fixed(20, 5, kListFrom, kLast, "Anivers\xE1rio de Palmas", kCityList, kList),
};

// The states in the order of their codes, then their capitals.
constexpr Place kPlaceTable[] = {
    {"AC", 0, "Acre", kAcre},
    {"AL", 0, "Alagoas", kAlagoas},
    {"AM", 0, "Amazonas", kAmazonas},
    {"AP", 0, "Amap\xE1", kAmapa},
    {"BA", 0, "Bahia", kBahia},
    {"CE", 0, "Cear\xE1", kCeara},
    {"DF", 0, "Distrito Federal", kDistritoFederal},
    {"ES", 0, "Esp\xEDrito Santo", {}},
    {"GO", 0, "Goi\xE1s", kGoias},
    {"MA", 0, "Maranh\xE3o", kMaranhao},
    {"MG", 0, "Minas Gerais", {}},
    {"MS", 0, "Mato Grosso do Sul", kMatoGrossoDoSul},
    {"MT", 0, "Mato Grosso", kMatoGrosso},
    {"PA", 0, "Par\xE1", kPara},
    {"PB", 0,
     "Para\xED"
     "ba",
     kParaiba},
    {"PE", 0, "Pernambuco", kPernambuco},
    {"PI", 0, "Piau\xED", kPiaui},
    {"PR", 0, "Paran\xE1", kParana},
    {"RJ", 0, "Rio de Janeiro", kRioDeJaneiro},
    {"RN", 0, "Rio Grande do Norte", kRioGrandeDoNorte},
    {"RO", 0, "Rond\xF4nia", kRondonia},
    {"RR", 0, "Roraima", kRoraima},
    {"RS", 0, "Rio Grande do Sul", kRioGrandeDoSul},
    {"SC", 0, "Santa Catarina", kSantaCatarina},
    {"SE", 0, "Sergipe", kSergipe},
    {"SP", 0, "S\xE3o Paulo", kSaoPaulo},
    {"TO", 0, "Tocantins", kTocantins},

    {"AC", 1200401, "Rio Branco", kRioBranco},
    {"AL", 2704302, "Macei\xF3", kMaceio},
    {"AM", 1302603, "Manaus", kManaus},
    {"AP", 1600303, "Macap\xE1", kMacapa},
    {"BA", 2927408, "Salvador", kSalvador},
    {"CE", 2304400, "Fortaleza", kFortaleza},
    {"DF", 5300108, "Bras\xEDlia", {}},  // the Federal District's holidays
    {"ES", 3205309, "Vit\xF3ria", kVitoria},
    {"GO", 5208707, "Goi\xE2nia", kGoiania},
    {"MA", 2111300, "S\xE3o Lu\xEDs", kSaoLuis},
    {"MG", 3106200, "Belo Horizonte", kBeloHorizonte},
    {"MS", 5002704, "Campo Grande", kCampoGrande},
    {"MT", 5103403, "Cuiab\xE1", kCuiaba},
    {"PA", 1501402, "Bel\xE9m", kBelem},
    {"PB", 2507507, "Jo\xE3o Pessoa", kJoaoPessoa},
    {"PE", 2611606, "Recife", kRecife},
    {"PI", 2211001, "Teresina", kTeresina},
    {"PR", 4106902, "Curitiba", kCuritiba},
    {"RJ", 3304557, "Rio de Janeiro", kRioDeJaneiroCity},
    {"RN", 2408102, "Natal", kNatal},
    {"RO", 1100205, "Porto Velho", kPortoVelho},
    {"RR", 1400100, "Boa Vista", kBoaVista},
    {"RS", 4314902, "Porto Alegre", kPortoAlegre},
    {"SC", 4205407, "Florian\xF3polis", kFlorianopolis},
    {"SE", 2800308, "Aracaju", kAracaju},
    {"SP", 3550308, "S\xE3o Paulo", kSaoPauloCity},
    {"TO", 1721000, "Palmas", kPalmas},
};

static_assert(std::size(kPlaceTable) == kPlaces);

// ---- Each place's weekday holidays of each year ----------------------------

constexpr auto kNationalDays = [] {
    std::array<YearHolidays, kCivilYears> years{};
    for (int i = 0; i < kCivilYears; ++i)
        years[static_cast<std::size_t>(i)] =
            BaseHolidays(BILMEX_CALENDAR_NATIONAL, kFirstCivilYear + i);
    return years;
}();

constexpr auto kBankingDays = [] {
    std::array<YearHolidays, kCivilYears> years{};
    for (int i = 0; i < kCivilYears; ++i)
        years[static_cast<std::size_t>(i)] =
            BaseHolidays(BILMEX_CALENDAR_BANKING, kFirstCivilYear + i);
    return years;
}();

// The holidays of a place's rows (a capital's: its state's and its own) of
// the year that fall on a Monday to Saturday and are no national holiday,
// in increasing order.
struct OwnDays {
    std::array<std::uint16_t, 16> days{};
    std::size_t count = 0;

    constexpr void Add(int day)
    {
        std::size_t at = 0;
        while (at < count && days[at] < day) ++at;
        if (at < count && days[at] == day) return;
        for (std::size_t i = count; i > at; --i) days[i] = days[i - 1];
        days[at] = static_cast<std::uint16_t>(day);
        ++count;
    }
};

constexpr bool IsNationalHoliday(const YearHolidays& national, std::int32_t year, int day)
{
    return WeekDayOf(year, day) == kSaturday ? national.HasSaturday(day) : national.Has(day);
}

constexpr void AddRows(const Place& place, std::int32_t year, const YearHolidays& national,
                       OwnDays& own)
{
    for (const HolidayRule& row : place.rules) {
        const int day = ObservedDay(row, year);
        if (day >= 0 && WeekDayOf(year, day) != kSunday && !IsNationalHoliday(national, year, day))
            own.Add(day);
    }
}

constexpr OwnDays OwnDaysOf(int place, std::int32_t year)
{
    const YearHolidays& national = kNationalDays[static_cast<std::size_t>(year - kFirstCivilYear)];
    OwnDays own;
    if (IsCapital(place))
        AddRows(kPlaceTable[static_cast<std::size_t>(StateOf(place))], year, national, own);
    AddRows(kPlaceTable[static_cast<std::size_t>(place)], year, national, own);
    return own;
}

constexpr int kYearSlots = kCivilYears + 1;

struct DayIndex {
    std::uint32_t first;           // the place's first day of the year in the days
    std::uint16_t weekdaysBefore;  // days on a Monday to Friday before the year
    std::uint16_t bankingBefore;   // those of them that are the banks' holidays too
};

using PlaceYears = std::array<OwnDays, kCivilYears>;

constexpr PlaceYears OwnDaysOfPlace(int place)
{
    PlaceYears years{};
    for (int i = 0; i < kCivilYears; ++i)
        years[static_cast<std::size_t>(i)] = OwnDaysOf(place, kFirstCivilYear + i);
    return years;
}

// One constant per place, so that the compiler works out each within its
// own limit of steps.
template <int place>
inline constexpr PlaceYears kOwnDaysOf = OwnDaysOfPlace(place);

template <std::size_t... places>
constexpr std::array<PlaceYears, kPlaces> OwnDaysOfEveryPlace(std::index_sequence<places...>)
{
    return {kOwnDaysOf<static_cast<int>(places)>...};
}

constexpr auto kOwnDays = OwnDaysOfEveryPlace(std::make_index_sequence<kPlaces>{});

constexpr std::size_t CountDays()
{
    std::size_t count = 0;
    for (const PlaceYears& years : kOwnDays)
        for (const OwnDays& own : years) count += own.count;
    return count;
}

constexpr std::size_t kDayCount = CountDays();

struct DayTables {
    std::array<std::uint16_t, kDayCount> days{};
    std::array<DayIndex, static_cast<std::size_t>(kPlaces) * kYearSlots> index{};
};

constexpr DayTables kTables = [] {
    DayTables tables{};
    std::uint32_t next = 0;
    for (std::size_t place = 0; place < kPlaces; ++place) {
        std::uint16_t weekdays = 0, banking = 0;
        for (std::size_t slot = 0; slot < kYearSlots; ++slot) {
            tables.index[place * kYearSlots + slot] = DayIndex{next, weekdays, banking};
            if (slot == kCivilYears) break;
            const auto year = static_cast<std::int32_t>(kFirstCivilYear + static_cast<int>(slot));
            const OwnDays& own = kOwnDays[place][slot];
            for (std::size_t i = 0; i < own.count; ++i) {
                const int day = own.days[i];
                tables.days[next++] = own.days[i];
                if (WeekDayOf(year, day) == kSaturday) continue;
                ++weekdays;
                if (kBankingDays[slot].Has(day)) ++banking;
            }
        }
    }
    return tables;
}();

constexpr const DayIndex& IndexOf(int place, std::int32_t year)
{
    return kTables.index[static_cast<std::size_t>(place * kYearSlots + year - kFirstCivilYear)];
}

// Every name fits the caller's buffer, and a moved day stays in its year.
constexpr bool RowsAreSound()
{
    for (const Place& place : kPlaceTable)
        for (const HolidayRule& row : place.rules) {
            std::size_t length = 0;
            while (row.name[length] != '\0') ++length;
            if (length >= BILMEX_HOLIDAY_NAME_SIZE || row.source[0] == '\0') return false;
            for (int year = row.firstYear; year <= row.lastYear; ++year)
                if (ObservedDay(row, year) >= YearLength(year)) return false;
        }
    return true;
}
static_assert(RowsAreSound());

}  // namespace

std::span<const Place> Places()
{
    return kPlaceTable;
}

int FindState(const char* code)
{
    if (code == nullptr) return -1;
    const auto upper = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    if (code[0] == '\0' || code[1] == '\0' || code[2] != '\0') return -1;
    for (int place = 0; place < kStates; ++place)
        if (const Place& state = kPlaceTable[static_cast<std::size_t>(place)];
            state.code[0] == upper(code[0]) && state.code[1] == upper(code[1]))
            return place;
    return -1;
}

int FindCapital(std::int32_t ibge)
{
    for (int place = kStates; place < kPlaces; ++place)
        if (kPlaceTable[static_cast<std::size_t>(place)].ibge == ibge) return place;
    return -1;
}

std::span<const std::uint16_t> PlaceHolidays(int place, std::int32_t year)
{
    const DayIndex& index = IndexOf(place, year);
    const std::uint32_t end = (&index + 1)->first;
    return {kTables.days.data() + index.first, end - index.first};
}

std::int32_t PlaceHolidaysBefore(int place, std::int32_t kind, std::int32_t year)
{
    const DayIndex& index = IndexOf(place, year);
    return kind == BILMEX_CALENDAR_BANKING ? index.weekdaysBefore - index.bankingBefore
                                           : index.weekdaysBefore;
}

}  // namespace bilmex::detail
