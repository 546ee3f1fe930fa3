#!/usr/bin/python3
"""The library's business days against Debian's python3-workalendar, an
independent implementation:

- IsBusinessDay on every date of 1901 to 2099: national against Brazil,
  banking against BrazilBankCalendar, each state against its class and
  each capital against its city class (24 of the 27: workalendar has none
  for Sao Luis, Rio de Janeiro and Brasilia); a year's holidays come from
  workalendar's holidays(year), so every date costs a set look-up;
- random (date, n) pairs for AddBusinessDays, the rolls, CountBusinessDays
  and NthBusinessDay over the national and banking calendars, against
  workalendar's own add_working_days and get_working_days_delta over its
  calendar corrected by the known differences below.

Neither calendar is the truth: the law is (docs/calendars.md). Every
difference must be one of the known differences, and each known difference
must occur; anything else fails.

usage: compare_workalendar.py PROBE [SEED]
"""
import random
import subprocess
import sys
from collections import namedtuple
from datetime import date, timedelta

import workalendar.america.brazil as brazil

FIRST, LAST = date(1901, 1, 1), date(2099, 12, 31)
ADDS, DROPS = "adds", "drops"  # workalendar adds a holiday we do not keep, or drops one we keep
EVERY = "*"

# ---- The days a difference falls on ----------------------------------------


def easter(year):
    return brazil.Brazil().get_easter_sunday(year)


def fixed(day, month):
    return lambda year: [date(year, month, day)]


def from_easter(days):
    return lambda year: [easter(year) + timedelta(days=days)]


GOOD_FRIDAY, CARNIVAL_TUESDAY, ASH_WEDNESDAY = from_easter(-2), from_easter(-47), from_easter(-46)
CORPUS_CHRISTI, PENHA = from_easter(60), from_easter(8)


def moved_to_friday(day, month):
    """Lei 2.126/2009 (Acre): a holiday on a Monday to Thursday is kept on
    that week's Friday."""
    def days(year):
        holiday = date(year, month, day)
        return [holiday + timedelta(days=4 - holiday.weekday()) if holiday.weekday() < 4
                else holiday]
    return days


def tuesday_thursday(day, month):
    """Lei 7.530/2013 (Alagoas): on a Tuesday the Monday before, on a
    Thursday the Friday after."""
    def days(year):
        holiday = date(year, month, day)
        shift = {1: -1, 3: 1}.get(holiday.weekday(), 0)
        return [holiday + timedelta(days=shift)]
    return days


def third_monday_of_october(year):
    first = date(year, 10, 1)
    return [first + timedelta(days=(7 - first.weekday()) % 7 + 14)]


def last_weekday(year):
    day = date(year, 12, 31)
    while day.weekday() >= 5:
        day -= timedelta(days=1)
    return [day]


# ---- The known differences ----------------------------------------------------

# calendars: ours (a tuple, or EVERY); change; the days; the years; why.
Known = namedtuple("Known", "calendars change days first last reason")


def both(state, capital):
    return (state, capital)


AC, AL, AM, AP = both("AC", "1200401"), both("AL", "2704302"), both("AM", "1302603"), both("AP", "1600303")
BA, CE, ES, GO = both("BA", "2927408"), both("CE", "2304400"), both("ES", "3205309"), both("GO", "5208707")
MS, MT, PA, PB = both("MS", "5002704"), both("MT", "5103403"), both("PA", "1501402"), both("PB", "2507507")
PE, PI, PR, RN = both("PE", "2611606"), both("PI", "2211001"), both("PR", "4106902"), both("RN", "2408102")
RO, RR, RS, SC = both("RO", "1100205"), both("RR", "1400100"), both("RS", "4314902"), both("SC", "4205407")
SE, SP, TO = both("SE", "2800308"), both("SP", "3550308"), both("TO", "1721000")
LIST = "a row of the yearly lists, held from 1996 on"

KNOWN = [
    # The national calendar, in every calendar built on it.
    Known(EVERY, DROPS, GOOD_FRIDAY, 1901, 2099, "workalendar's Brazil has no Good Friday"),
    Known(EVERY, DROPS, fixed(20, 11), 2024, 2099, "workalendar 17 predates Lei 14.759/2023"),
    Known(EVERY, DROPS, fixed(24, 2), 1901, 1930, "Decreto 3/1891, dropped in 1930"),
    Known(EVERY, DROPS, fixed(3, 5), 1901, 1930, "Decreto 155-B/1890, dropped in 1930"),
    Known(EVERY, DROPS, fixed(13, 5), 1901, 1930, "Decreto 155-B/1890, dropped in 1930"),
    Known(EVERY, DROPS, fixed(14, 7), 1901, 1930, "Decreto 155-B/1890, dropped in 1930"),
    Known(EVERY, ADDS, fixed(1, 5), 1901, 1924, "national from 1925 (Decreto 4.859/1924)"),
    Known(EVERY, ADDS, fixed(25, 12), 1901, 1921, "national from 1922 (Decreto 4.497/1922)"),
    Known(EVERY, ADDS, fixed(21, 4), 1931, 1932, "dropped by Decreto 19.488/1930 until 1933"),
    Known(EVERY, ADDS, fixed(21, 4), 1949, 1950, "left out of Lei 662/1949 until Lei 1.266/1950"),
    Known(EVERY, ADDS, fixed(12, 10), 1931, 1979, "dropped in 1930, national again by Lei 6.802/1980"),
    # The banks.
    Known(("banking",), ADDS, ASH_WEDNESDAY, 1901, 2099,
          "workalendar closes Ash Wednesday; banks open at noon, a business day"),
    Known(("banking",), ADDS, last_weekday, 1901, 1998,
          "the banks' last day of the year from Resolucao CMN 2.596/1999 on"),
    # Acre and Rio Branco.
    Known(AC, ADDS, fixed(23, 1), 1901, 2099,
          "workalendar keeps 23 January on the day, before Lei 1.538/2004 too"),
    Known(AC, DROPS, moved_to_friday(23, 1), 2010, 2099, "workalendar moves nothing (Lei 2.126/2009)"),
    Known(AC, DROPS, moved_to_friday(20, 1), 2017, 2099, "workalendar has no Dia do Catolico (Lei 3.137/2016)"),
    Known(AC, DROPS, fixed(8, 3), 2002, 2009, "workalendar has no Dia Internacional da Mulher (Lei 1.411/2001)"),
    Known(AC, DROPS, moved_to_friday(8, 3), 2010, 2099, "the same, moved by Lei 2.126/2009"),
    Known(AC, ADDS, fixed(15, 6), 1901, 1964, "the state's anniversary from 1965 (Lei 14/1964)"),
    Known(AC, ADDS, fixed(6, 8), 1901, 2099,
          "6 August is a ponto facultativo in the state's decrees; banks open"),
    Known(AC, ADDS, fixed(5, 9), 1901, 2099, "kept on the day, before Lei 243/1968 too"),
    Known(AC, DROPS, moved_to_friday(5, 9), 2009, 2099, "workalendar moves nothing (Lei 2.126/2009)"),
    Known(AC, ADDS, fixed(17, 11), 1901, 2099, "kept on the day, before Lei 57/1965 too"),
    Known(AC, DROPS, moved_to_friday(17, 11), 2009, 2099, "workalendar moves nothing (Lei 2.126/2009)"),
    Known(("1200401",), ADDS, fixed(28, 12), 1901, 1995, LIST),
    # Alagoas and Maceio.
    Known(AL, ADDS, fixed(24, 6), 1901, 1995, LIST),
    Known(AL, ADDS, fixed(29, 6), 1901, 1995, LIST),
    Known(AL, ADDS, fixed(16, 9), 1901, 1995, LIST),
    Known(AL, ADDS, fixed(20, 11), 1901, 1995, LIST),
    Known(AL, DROPS, tuesday_thursday(30, 11), 2013, 2099,
          "workalendar has no Dia do Evangelico (Lei 7.530/2013)"),
    Known(("2704302",), ADDS, fixed(5, 12), 1901, 2099,
          "Maceio's anniversary, a holiday in no source found"),
    Known(("2704302",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Maceio"),
    # Amazonas and Manaus.
    Known(AM, ADDS, fixed(5, 9), 1901, 1995, LIST),
    Known(AM, ADDS, fixed(20, 11), 1901, 1995, LIST),
    Known(("AM",), ADDS, fixed(8, 12), 1901, 2099, "Manaus' 8 December in workalendar's state"),
    Known(("1302603",), ADDS, fixed(8, 12), 1901, 1995, LIST),
    Known(("1302603",), ADDS, fixed(24, 10), 1901, 1995, LIST),
    # Amapa and Macapa.
    Known(AP, ADDS, fixed(19, 3), 1901, 1995, LIST),
    Known(AP, ADDS, fixed(25, 7), 1901, 2011, "Sao Tiago held only 2012 to 2018 (Lei 1.696/2012)"),
    Known(AP, ADDS, fixed(25, 7), 2019, 2099, "Lei 1.696/2012 held unconstitutional in 2018"),
    Known(AP, ADDS, fixed(13, 9), 1901, 1991, "the state's data magna from 1992 (Constituicao, 1991)"),
    Known(AP, ADDS, fixed(5, 10), 1901, 2099, "a 5 October in no source found"),
    Known(AP, ADDS, fixed(20, 11), 1901, 1995, LIST),
    Known(("1600303",), ADDS, fixed(4, 2), 1901, 1995, LIST),
    # Bahia and Salvador.
    Known(BA, ADDS, fixed(2, 7), 1901, 1995, LIST),
    Known(("2927408",), ADDS, fixed(29, 3), 1901, 2099,
          "Salvador's anniversary, a holiday in no source found"),
    Known(("2927408",), DROPS, CORPUS_CHRISTI, 1996, 2099, "workalendar has no Corpus Christi for Salvador"),
    Known(("2927408",), DROPS, fixed(24, 6), 1996, 2099, "workalendar has no Sao Joao for Salvador"),
    Known(("2927408",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Salvador"),
    # Ceara and Fortaleza.
    Known(("CE",), ADDS, fixed(19, 3), 1901, 2099, "Fortaleza's Sao Jose in workalendar's state"),
    Known(("2304400",), ADDS, fixed(19, 3), 1901, 2003, "Fortaleza's Sao Jose from 2004 (Lei 8.796/2003)"),
    Known(CE, ADDS, fixed(23, 3), 1901, 2099, "a 'Data Manga' on 23 March in no source found"),
    Known(CE, ADDS, fixed(25, 3), 1901, 1995, LIST),
    Known(("2304400",), ADDS, fixed(13, 4), 1901, 2099,
          "Fortaleza's anniversary, a holiday in no source found"),
    Known(("2304400",), DROPS, CORPUS_CHRISTI, 2004, 2099,
          "workalendar has no Corpus Christi for Fortaleza (Lei 8.796/2003)"),
    Known(("2304400",), DROPS, fixed(15, 8), 2004, 2099,
          "workalendar has no 15 August for Fortaleza (Lei 8.796/2003)"),
    # The Federal District.
    Known(("DF",), ADDS, fixed(30, 11), 1901, 1995, LIST),
    # Espirito Santo and Vitoria.
    Known(ES, ADDS, fixed(28, 10), 1901, 2099,
          "Dia do Servidor Publico: a day off for public servants, not a holiday"),
    Known(("3205309",), ADDS, fixed(24, 4), 1901, 2099,
          "Nossa Senhora da Penha on 24 April; kept eight days after Easter"),
    Known(("3205309",), DROPS, PENHA, 1996, 2099, "the same"),
    Known(("3205309",), ADDS, CORPUS_CHRISTI, 1901, 1995, LIST),
    Known(("3205309",), ADDS, fixed(8, 9), 1901, 1995, LIST),
    # Goias and Goiania.
    Known(GO, ADDS, fixed(28, 10), 1901, 2099,
          "Dia do Servidor Publico: a day off for public servants, not a holiday"),
    Known(GO, DROPS, fixed(26, 7), 1996, 2099, "workalendar has no 26 July for Goias"),
    Known(("5208707",), DROPS, fixed(24, 5), 1996, 2099, "workalendar has no 24 May for Goiania"),
    Known(("5208707",), ADDS, fixed(24, 10), 1901, 1995, LIST),
    # Maranhao.
    Known(("MA",), ADDS, fixed(28, 7), 1901, 1964, "the state's holiday from 1965 (Lei 2.457/1964)"),
    Known(("MA",), ADDS, fixed(8, 12), 1901, 2099, "Sao Luis' 8 December in workalendar's state"),
    # Belo Horizonte.
    Known(("3106200",), ADDS, fixed(12, 12), 1901, 2099,
          "Belo Horizonte's anniversary, a holiday in no source found"),
    Known(("3106200",), DROPS, CORPUS_CHRISTI, 1996, 2099,
          "workalendar has no Corpus Christi for Belo Horizonte"),
    Known(("3106200",), DROPS, fixed(15, 8), 1996, 2099,
          "workalendar has no 15 August for Belo Horizonte"),
    Known(("3106200",), DROPS, fixed(8, 12), 1996, 2099,
          "workalendar has no 8 December for Belo Horizonte"),
    # Mato Grosso do Sul and Campo Grande.
    Known(MS, ADDS, fixed(11, 10), 1901, 1995, LIST),
    Known(("5002704",), ADDS, fixed(26, 8), 1901, 1995, LIST),
    # Mato Grosso and Cuiaba.
    Known(MT, ADDS, fixed(29, 11), 1901, 2099, "20 November written as 29 November"),
    Known(MT, DROPS, fixed(20, 11), 1996, 2023, "the same"),
    Known(("5103403",), ADDS, fixed(8, 4), 1901, 1995, LIST),
    Known(("5103403",), ADDS, CORPUS_CHRISTI, 1901, 1995, LIST),
    Known(("5103403",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Cuiaba"),
    # Para and Belem.
    Known(PA, ADDS, fixed(15, 8), 1901, 1995, LIST),
    Known(("PA",), ADDS, fixed(8, 12), 1901, 2099, "Belem's 8 December in workalendar's state"),
    Known(("1501402",), ADDS, fixed(8, 12), 1901, 1995, LIST),
    Known(("1501402",), ADDS, fixed(12, 1), 1901, 1995, LIST),
    # Paraiba and Joao Pessoa.
    Known(PB, ADDS, fixed(26, 7), 1901, 1995, LIST),
    Known(PB, ADDS, fixed(5, 8), 1901, 1967, "the state's holiday from 1968 (Lei 3.489/1967)"),
    Known(("2507507",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Joao Pessoa"),
    # Pernambuco and Recife.
    Known(PE, DROPS, fixed(6, 3), 2018, 2099, "workalendar has no data magna (Lei 16.059/2017)"),
    Known(PE, ADDS, fixed(3, 6), 1901, 2099, "6 March written as 3 June"),
    Known(PE, ADDS, fixed(24, 6), 1901, 1995, LIST),
    Known(("2611606",), ADDS, fixed(12, 3), 1901, 2099,
          "Recife's anniversary, a holiday in no source found"),
    Known(("2611606",), DROPS, fixed(16, 7), 1996, 2099, "workalendar has no 16 July for Recife"),
    Known(("2611606",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Recife"),
    # Piaui and Teresina.
    Known(PI, ADDS, fixed(13, 3), 1901, 1995, LIST),
    Known(PI, ADDS, fixed(19, 10), 1901, 1936, "the state's holiday from 1937 (Lei 176/1937)"),
    Known(("2211001",), ADDS, fixed(16, 8), 1901, 1995, LIST),
    Known(("2211001",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Teresina"),
    # Parana and Curitiba.
    Known(PR, ADDS, fixed(19, 12), 1901, 1995, LIST),
    Known(("4106902",), ADDS, fixed(29, 3), 1901, 2099,
          "Curitiba's anniversary, a holiday in no source found"),
    Known(("4106902",), DROPS, fixed(8, 9), 1996, 2099, "workalendar has no 8 September for Curitiba"),
    # Rio de Janeiro: workalendar's state has the city's days too.
    Known(("RJ",), ADDS, CARNIVAL_TUESDAY, 1901, 2008, "the state's holiday from 2009 (Lei 5.243/2008)"),
    Known(("RJ",), ADDS, fixed(1, 3), 1901, 2099,
          "the city's anniversary, a holiday in no source found"),
    Known(("RJ",), ADDS, fixed(23, 4), 1901, 2007, "the state's holiday from 2008 (Lei 5.198/2008)"),
    Known(("RJ",), ADDS, third_monday_of_october, 1901, 2099,
          "Dia do Comercio: a day off for shop workers, not a holiday"),
    Known(("RJ",), ADDS, fixed(28, 10), 1901, 2099,
          "Dia do Servidor Publico: a day off for public servants, not a holiday"),
    Known(("RJ",), ADDS, fixed(20, 11), 1901, 2001, "the state's holiday from 2002 (Lei 4.007/2002)"),
    Known(("RJ",), ADDS, fixed(8, 12), 1901, 2099, "the city's 8 December in workalendar's state"),
    # Rio Grande do Norte and Natal.
    Known(RN, ADDS, fixed(29, 6), 1901, 1995, LIST),
    Known(RN, ADDS, fixed(3, 10), 1901, 2006, "the state's holiday from 2007 (Lei 8.913/2006)"),
    Known(("2408102",), DROPS, fixed(21, 11), 1996, 2099, "workalendar has no 21 November for Natal"),
    # Rondonia and Porto Velho.
    Known(RO, ADDS, fixed(4, 1), 1901, 2010, "the state's holiday from 2011 (Lei 2.291/2010)"),
    Known(RO, ADDS, fixed(18, 6), 1901, 2001, "the state's holiday from 2002 (Lei 1.026/2001)"),
    Known(("1100205",), DROPS, fixed(24, 1), 1996, 2099, "workalendar has no 24 January for Porto Velho"),
    Known(("1100205",), DROPS, fixed(24, 5), 1996, 2099, "workalendar has no 24 May for Porto Velho"),
    Known(("1100205",), ADDS, fixed(2, 10), 1901, 2099,
          "Porto Velho's anniversary, a holiday in no source found"),
    # Roraima and Boa Vista.
    Known(RR, ADDS, fixed(5, 10), 1901, 1995, LIST),
    Known(("1400100",), ADDS, fixed(9, 6), 1901, 2099, "9 July written as 9 June"),
    Known(("1400100",), DROPS, fixed(9, 7), 1996, 2099, "the same"),
    Known(("1400100",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Boa Vista"),
    # Rio Grande do Sul and Porto Alegre.
    Known(RS, ADDS, fixed(20, 9), 1901, 1994, "a holiday from 1995 (Decreto 36.180/1995)"),
    Known(("4314902",), DROPS, fixed(2, 2), 1996, 2099, "workalendar has no 2 February for Porto Alegre"),
    Known(("4314902",), ADDS, fixed(26, 3), 1901, 2099,
          "Porto Alegre's anniversary, a holiday in no source found"),
    # Santa Catarina and Florianopolis.
    Known(SC, ADDS, fixed(11, 8), 1901, 2099, "kept on the day; the state keeps it on the Sunday after"),
    Known(SC, ADDS, fixed(25, 11), 1901, 2099, "kept on the day; the state keeps it on the Sunday after"),
    Known(("4205407",), ADDS, fixed(23, 3), 1901, 1989, "the city's holiday from 1990 (Lei 3.247/1989)"),
    # Sergipe and Aracaju.
    Known(SE, ADDS, fixed(8, 7), 1901, 1995, LIST),
    Known(("2800308",), ADDS, fixed(17, 3), 1901, 1995, LIST),
    Known(("2800308",), DROPS, fixed(8, 12), 1996, 2099, "workalendar has no 8 December for Aracaju"),
    # Sao Paulo, state and city.
    Known(SP, ADDS, fixed(9, 7), 1901, 1996, "the state's holiday from 1997 (Lei 9.497/1997)"),
    Known(SP, ADDS, fixed(9, 7), 2020, 2020, "moved to 25 May in 2020 (Lei 17.264/2020)"),
    Known(SP, DROPS, fixed(25, 5), 2020, 2020, "the same"),
    Known(("3550308",), ADDS, fixed(25, 1), 1901, 1995, LIST),
    Known(("3550308",), ADDS, CARNIVAL_TUESDAY, 1901, 2099,
          "Carnival is a ponto facultativo in the city, not a holiday"),
    Known(("3550308",), ADDS, CORPUS_CHRISTI, 1901, 1995, LIST),
    Known(("3550308",), ADDS, fixed(20, 11), 1901, 2003, "the city's holiday from 2004 (Lei 13.707/2004)"),
    # Tocantins and Palmas.
    Known(TO, ADDS, fixed(18, 3), 1901, 1997, "the state's holiday from 1998 (Lei 960/1998)"),
    Known(TO, ADDS, fixed(8, 9), 1901, 1995, LIST),
    Known(TO, ADDS, fixed(5, 10), 1901, 1995, LIST),
    Known(("1721000",), ADDS, fixed(20, 5), 1901, 1995, LIST),
]

# ---- The calendars ------------------------------------------------------------

STATES = {"AC": "Acre", "AL": "Alagoas", "AM": "Amazonas", "AP": "Amapa", "BA": "Bahia",
          "CE": "Ceara", "DF": "DistritoFederal", "ES": "EspiritoSanto", "GO": "Goias",
          "MA": "Maranhao", "MG": "MinasGerais", "MS": "MatoGrossoDoSul", "MT": "MatoGrosso",
          "PA": "Para", "PB": "Paraiba", "PE": "Pernambuco", "PI": "Piaui", "PR": "Parana",
          "RJ": "RioDeJaneiro", "RN": "RioGrandeDoNorte", "RO": "Rondonia", "RR": "Roraima",
          "RS": "RioGrandeDoSul", "SC": "SantaCatarina", "SE": "Sergipe", "SP": "SaoPauloState",
          "TO": "Tocantins"}
CITIES = {"1200401": "RioBranco", "2704302": "Maceio", "1302603": "Manaus", "1600303": "Macapa",
          "2927408": "Salvador", "2304400": "Fortaleza", "3205309": "Vitoria",
          "5208707": "Goiania", "3106200": "BeloHorizonte", "5002704": "CampoGrande",
          "5103403": "Cuiaba", "1501402": "Belem", "2507507": "JoaoPessoa", "2611606": "Recife",
          "2211001": "Teresina", "4106902": "Curitiba", "2408102": "Natal",
          "1100205": "PortoVelho", "1400100": "BoaVista", "4314902": "PortoAlegre",
          "4205407": "Florianopolis", "2800308": "Aracaju", "3550308": "SaoPaulo",
          "1721000": "Palmas"}

CALENDARS = {"national": brazil.Brazil(), "banking": brazil.BrazilBankCalendar()}
CALENDARS.update({code: getattr(brazil, "Brazil" + name)() for code, name in STATES.items()})
CALENDARS.update({code: getattr(brazil, "Brazil" + name + "City")() for code, name in CITIES.items()})


def ask(probe, questions):
    result = subprocess.run([probe], input="\n".join(questions) + "\n", capture_output=True,
                            text=True, check=True)
    return result.stdout.splitlines()


def applies(known, kind):
    return known.calendars == EVERY or kind in known.calendars


def known_days(known, year):
    return known.days(year) if known.first <= year <= known.last else []


def theirs_closed(calendar, year):
    """workalendar's holidays of the year on a Monday to Friday."""
    return {day for day, _ in calendar.holidays(year) if day.weekday() < 5}


# Each year's Mondays to Fridays, by day of the year.
WEEKDAYS = {year: [(i, date(year, 1, 1) + timedelta(days=i))
                   for i in range((date(year + 1, 1, 1) - date(year, 1, 1)).days)
                   if (date(year, 1, 1) + timedelta(days=i)).weekday() < 5]
            for year in range(FIRST.year, LAST.year + 1)}


def ours_closed(flags, year):
    bits = flags[year]
    return {day for i, day in WEEKDAYS[year] if bits[i] == "0"}


def check_every_day(flags, kind, seen, failures):
    """Compares a year at a time; returns our holidays on Mondays to Fridays
    by year."""
    calendar = CALENDARS[kind]
    known = [k for k in KNOWN if applies(k, kind)]
    corrected = {}
    for year in range(FIRST.year, LAST.year + 1):
        ours, theirs = ours_closed(flags, year), theirs_closed(calendar, year)
        for day in sorted(ours ^ theirs):
            change = ADDS if day in theirs else DROPS
            match = next((k for k in known if k.change == change and day in known_days(k, year)),
                         None)
            if match is None:
                failures.append(f"{kind} {day}: ours {'holiday' if day in ours else 'business'}, "
                                f"workalendar {change} it")
            else:
                seen[match] += 1
        corrected[year] = ours
    return corrected


# ---- Moves and counts over the national and banking calendars -------------------


def show(day):
    if day < FIRST or day > LAST:
        return "error -1"
    return f"{day.year} {day.month} {day.day}"


def random_day(rng):
    return FIRST + timedelta(days=rng.randrange((LAST - FIRST).days + 1))


def random_distance(rng):
    shape = rng.randrange(100)
    limit = 40 if shape < 80 else 2000 if shape < 97 else 10000
    return rng.randint(-limit, limit)


def corrections(closed, kind, first_year, last_year):
    """workalendar's extra working days and extra holidays that make its
    calendar ours (once every difference is a known one), for the years
    first_year to last_year."""
    working, holidays = set(), set()
    calendar = CALENDARS[kind]
    for year in range(max(first_year, FIRST.year), min(last_year, LAST.year) + 1):
        ours, theirs = closed[year], theirs_closed(calendar, year)
        working |= theirs - ours
        holidays |= ours - theirs
    return working, holidays


def check_pairs(probe, kind, closed, rng, pairs, failures):
    calendar = CALENDARS[kind]
    questions, expected = [], []
    for _ in range(pairs):
        day, n = random_day(rng), random_distance(rng)
        span = abs(n) // 240 + 2  # the years the move crosses, and one more
        working, holidays = corrections(closed, kind, day.year - (span if n <= 0 else 1),
                                        day.year + (span if n >= 0 else 1))
        extra = dict(extra_working_days=working, extra_holidays=holidays)
        questions.append(f"add {kind} {day.year} {day.month} {day.day} {n}")
        moved = (calendar.add_working_days(day, n, **extra) if n != 0 else
                 calendar.add_working_days(day - timedelta(days=1), 1, **extra))
        expected.append(show(moved))
        questions.append(f"after {kind} {day.year} {day.month} {day.day}")
        expected.append(show(calendar.add_working_days(day - timedelta(days=1), 1, **extra)))
        questions.append(f"before {kind} {day.year} {day.month} {day.day}")
        expected.append(show(calendar.add_working_days(day + timedelta(days=1), -1, **extra)))

        other = day + timedelta(days=rng.randint(-3 * 365, 3 * 365))
        other = min(max(other, FIRST), LAST)
        working, holidays = corrections(closed, kind, min(day, other).year, max(day, other).year)
        delta = calendar.get_working_days_delta(day, other, extra_working_days=working,
                                                extra_holidays=holidays)
        questions.append(f"count {kind} {day.year} {day.month} {day.day} "
                         f"{other.year} {other.month} {other.day}")
        expected.append(str(-delta if other < day else delta))

        n = rng.randint(0, 24)
        working, holidays = corrections(closed, kind, day.year - 1, day.year)
        eve = date(day.year, day.month, 1) - timedelta(days=1)
        nth = calendar.add_working_days(eve, n, extra_working_days=working, extra_holidays=holidays)
        questions.append(f"nth {kind} {day.year} {day.month} {n}")
        expected.append(show(nth) if n >= 1 and nth.month == day.month else "none")
    for question, ours, theirs in zip(questions, ask(probe, questions), expected):
        if ours != theirs:
            failures.append(f"{question}: ours {ours}, workalendar {theirs}")
    print(f"  {kind}: {pairs} random pairs, {len(questions)} questions")


def main():
    probe = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20240101
    rng = random.Random(seed)
    failures = []
    seen = {k: 0 for k in KNOWN}
    kinds = list(CALENDARS)
    lines = ask(probe, [f"days {kind}" for kind in kinds])
    closed = {}
    for i, kind in enumerate(kinds):
        flags = {int(year): bits for year, bits in
                 (line.split() for line in lines[i * 199:(i + 1) * 199])}
        closed[kind] = check_every_day(flags, kind, seen, failures)
    print(f"  every date of 1901 to 2099 in {len(kinds)} calendars")
    for kind in ("national", "banking"):
        check_pairs(probe, kind, closed[kind], rng, 300, failures)
    for known, count in seen.items():
        if count == 0:
            failures.append(f"known difference never seen: {known.calendars} {known.change} "
                            f"{known.first}-{known.last} ({known.reason})")
    for failure in failures[:40]:
        print("FAIL", failure)
    print(f"workalendar: {len(KNOWN)} known differences seen {sum(seen.values())} times; "
          f"{len(failures)} unexplained (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
