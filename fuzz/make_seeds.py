#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/corpus/<target>/) from
the documented examples of the routines it drives.

Most targets read their input through libFuzzer's FuzzedDataProvider:
numbers are taken from the end of the input and texts from its front. The
Seed class below lays values out the same way, so each seed is one example
as the target will read it. Run it again after changing the order in which
a target reads its input:

    python3 fuzz/make_seeds.py
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CP = "cp1252"


class Seed:
    """An input for FuzzedDataProvider, built in the order the target reads."""

    def __init__(self):
        self.front = bytearray()
        self.back = []  # bytes in the order they are read from the end

    def range(self, lo, hi, value):
        assert lo <= value <= hi, (lo, hi, value)
        span, r = hi - lo, value - lo
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        self.back += list(r.to_bytes(count, "big")) if count else []
        return self

    def int(self, bits, value, signed=True):
        lo = -(1 << (bits - 1)) if signed else 0
        return self.range(lo, lo + (1 << bits) - 1, value)

    def bool(self, value):
        return self.int(8, 1 if value else 0, signed=False)

    def text(self, value):
        raw = value.encode(CP) if isinstance(value, str) else value
        self.front += raw.replace(b"\\", b"\\\\") + b"\\;"  # "\" and another character end it
        return self

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds.items():
        if isinstance(data, Seed):
            data = data.bytes()
        elif isinstance(data, str):
            data = data.encode(CP)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def start_mode():
    texts = ["", "0", "1", "2", "-1", " \t+3", "2147483648", "-2147483649", "12abc", "99999999999",
             '"C:\\a b\\s.exe"1', 'C:\\"Program Files"\\s.exe 1', '"s.exe" 2 x', '"open 1']
    write("fuzz_start_mode", {"mode-%d" % i: t for i, t in enumerate(texts)})


def dat_name():
    names = ["A.DA2", "CLIENTES.DA2", "dados.da2", "A.DAT", "CLIENT~1.DA2", "LONGNAME.DA2X", ".DA2", "DA2"]
    write("fuzz_dat_name", {"name-%d" % i: n for i, n in enumerate(names)})


def fold():
    cases = [("\xc1RVORE", "arvore", 6), ("ab", "abc", 3), ("\xd1", "\xf1", 1), ("\xf1", "z", 1),
             ("xab", "ab", 2), ("aab", "ab", 2), ("aaab", "aab", 3), ("s\xe3o paulo", "SAO", 3),
             ("jos\xe9", "JOS", 3), ("maria jos\xe9", "JOSE", 4), ("A\xe7\xe3o", "", 0)]
    seeds = {}
    for i, (a, b, n) in enumerate(cases):
        s = Seed().bool(False).text(a).text(b).bool(False).range(-2, 80, n).int(32, 1)
        seeds["case-%d" % i] = s
    # The hard searches of tests/search_families.h: a text of the first text
    # repeated, searched for the second repeated, with the pattern at its
    # end or not.
    hard = [("x", "xxxa", 4), ("x", "x" * 16 + "a", 17), ("xy", "xy" * 31 + "xx", 64),
            ("xya", "xya" * 21 + "xa", 65), ("x" * 59 + "a", "x", 64)]
    for i, (unit, pattern, length) in enumerate(hard):
        for found in (False, True):
            s = (Seed().bool(False).text(unit).text(pattern).bool(False).range(-2, 80, 0)
                 .int(32, 1).range(0, 40000, 20000).range(1, 300, length).bool(found))
            seeds["hard-%d-%s" % (i, "found" if found else "absent")] = s
    write("fuzz_fold", seeds)


def text():
    cases = [("ab", 4), ("abcdef", 4), ("any", 0), ("a\tb\r\nc", 0), ("   ", 0), ("x\t ", 3),
             ("6", 1), ("5", 1), ("\xe9", 1), ("A\xe7\xe3o{~\x7f", 8)]
    write("fuzz_text", {"case-%d" % i: Seed().range(0, 300, n).text(t) for i, (t, n) in enumerate(cases)})


def switch():
    table = "nome[1-40],data[2-10],cod[3]"
    args = ["/nome Ana?", "/NOME Ana", "/data?", "/cod 12?", "/nomeX", "/xyz?", "/p123=Texto?",
            "/p12=abc", "Texto?"]
    seeds = {}
    for i, arg in enumerate(args):
        slash = arg.startswith("/")
        s = Seed().range(0, 3, 1).text(table).bool(False).range(-1, 50, 25)
        s.text(arg[1:] if slash else arg).bool(slash)
        seeds["width25-%d" % i] = s
    seeds["width0"] = Seed().range(0, 3, 1).text(table).bool(False).range(-1, 50, 0).text("Texto?").bool(False)
    write("fuzz_switch", seeds)


def any_date(s, year, day, month):
    if -5 <= year <= 10005:
        s.bool(False).range(-5, 10005, year)
    else:
        s.bool(True).int(32, year)
    s.int(8, day).bool(False).range(-1, 14, month)


def date():
    # (text, day for ParseMonthYear, date a, date b); dates as (year, day, month)
    cases = [("05/03/2021", 1, (2021, 5, 3), (2021, 6, 3)), ("5/3/2021", 1, (0, 1, 1), (2000, 1, 1)),
             ("", 5, (12000, 40, 14), (2020, 31, 13)), ("03/2021", 1, (2023, 28, 2), (2024, 28, 2)),
             ("x", 99, (1999, 31, 12), (2020, 1, 3)), ("12/1999", 31, (2020, 31, 1), (2020, 1, 3)),
             ("", 0, (2020, 31, 1), (2020, 29, 2)), ("", 0, (2018, 2, 3), (2020, 1, 3)),
             ("", 0, (2019, 27, 11), (2020, 1, 3)), ("", 0, (2020, 29, 2), (2021, 28, 2)),
             ("", 0, (2019, 15, 11), (2020, 10, 2)), ("", 0, (2020, 31, 1), (2020, 30, 4)),
             ("", 0, (2024, 1, 3), (2024, 1, 3)), ("", 0, (1, 1, 1), (1, 2, 1)),
             ("", 0, (1990, 10, 3), (2020, 10, 3)), ("", 0, (2020, 1, 3), (2020, 31, 3))]
    # Dates of 1901 to 2099 for the civil calendar, with the field rules at
    # their edges: day 0, day 40 of April, months 0, 13 and 14.
    civil = [(2000, 1, 1), (2000, 2, 1), (2024, 30, 5), (1901, 1, 1), (2099, 31, 12), (2000, 29, 2),
             (1904, 29, 2), (2023, 28, 2), (2024, 0, 3), (2024, 40, 4), (2024, 15, 13), (2099, 31, 14),
             (2024, 1, 0), (1999, 31, 12)]
    seeds = {}
    for i, (t, day, a, b) in enumerate(cases):
        s = Seed().bool(False).range(-1, 120, day)
        any_date(s, *a)
        any_date(s, *b)
        s.text(t)
        year, cday, month = civil[i % len(civil)]
        s.range(1901, 2099, year)
        for value, hi in ((month, 15), (cday, 32)):
            if -1 <= value <= hi:
                s.bool(False).range(-1, hi, value)
            else:
                s.bool(True).int(8, value)
        # The compared pair: the last case gives b a's year, for the
        # year-month comparison of 1 and 31 March 2020.
        s.bool(i == len(cases) - 1).bool(False).bool(False)
        seeds["case-%d" % i] = s
    write("fuzz_date", seeds)


def time():
    cases = [("13:45:30:25", (8, 5, 0, 9), True), ("08:05", (8, 5, 0, 9), False), ("", (23, 59, 99, 59), True),
             ("99:99:99:99", (100, 200, 0, 255), True)]
    seeds = {}
    for i, (t, (hour, minute, hundredths, second), with_seconds) in enumerate(cases):
        s = Seed().int(8, minute, False).int(8, hour, False).int(8, hundredths, False).int(8, second, False)
        seeds["case-%d" % i] = s.bool(with_seconds).text(t)
    write("fuzz_time", seeds)


def holiday():
    dates = [(2023, 4, 21), (1999, 11, 2), (2024, 11, 15), (2024, 12, 24), (2024, 12, 31), (2024, 2, 13),
             (2024, 3, 29), (2024, 5, 30), (2024, 2, 12), (2024, 3, 31), (2024, 5, 31), (1981, 4, 17),
             (1981, 6, 18), (2049, 4, 16), (2008, 3, 21), (2008, 2, 5), (2025, 6, 19), (2024, 13, 25),
             (2024, 0, 1)]
    seeds = {}
    for year, month, day in dates:
        s = Seed().range(0, 2, 1).range(1890, 2110, year).bool(False).range(0, 13, month)
        seeds["%04d-%02d-%02d" % (year, month, day)] = s.bool(False).range(0, 32, day)
    write("fuzz_holiday", seeds)


def numbers():
    formats = [(1234567891, 2, 2), (-1234500, 2, 2), (999995, 2, 2), (0, 2, 2), (-1, 2, 2), (1000000, 0, 0),
               (100000, 0, 0), (123456000, 3, 3), (2500, 0, 0), (1500, 0, 0), (12500, 4, 1), (12500, 4, 2),
               (1234500, 4, 2), (100000, 2, 2), (100000, 3, 1), (2675, 2, 0), (125, 2, 0), (375, 2, 0),
               (-2675, 2, 0), (10000, 2, 0)]
    # NextNumber: (last, digits)
    sequences = [(0, 3), (1, 3), (998, 3), (999, 3), (5000, 3), (123456789, 12), (999999999, 9),
                 (7, 0), (7, -1), (99, 2), (4294967295, 9)]
    texts = ["1.234,56", "1,234.56", "12,5", "-3,2", "1.234.567", "1.000.000,00", "", "R$ 5,00", " 7,5",
             "1e3", "1E3", "12345678901234567890123456789012345"]
    seeds = {}
    for i, (thousandths, decimals, minimum) in enumerate(formats):
        s = Seed().range(0, 2, 1).int(64, thousandths).range(0, 40, decimals).range(0, decimals, minimum)
        s.bool(True).text(texts[i % len(texts)])
        last, digits = sequences[i % len(sequences)]
        if last <= 1001:
            s.bool(False).range(0, 1001, last)
        else:
            s.bool(True).int(32, last, signed=False)
        seeds["format-%d" % i] = s.bool(False).range(-1, 12, digits)
    write("fuzz_numbers", seeds)


def words():
    amounts = [0, 1, 50, 100, 150, 200, 2150, 10000, 10100, 11000, 11500, 100000, 100100, 12345600,
               10000000, 100000000, 200000000, 12345678901234, -725, 99999999999999999]
    seeds = {}
    for cents in amounts:
        seeds["cents%d" % cents] = Seed().bool(False).range(-99999999999999999, 99999999999999999, cents)
    write("fuzz_words", seeds)


def date_fields():
    texts = ["3", "12", "13", "032024", "3/2024", "03/2024", "3-2024", "03/24", "14/2024", "00/2024",
             "12/2101", "1/1000", "", "15", "1503", "15032024", "15/3/2024", "15/03/2024", "5/3/2024", "1/1",
             "1503202456", "15/00/2024", "15/03/0000", "15/03/24", "010124", "31", "29/02/2023",
             "29/02/2024", "29/02/2100", "15/13/2024", "00/03/2024", "/03/2024", " 15", "9", "0930", "9:30",
             "9:3", "1:5", "123", "1234", "23:59", "24:00", "12:60", "930", ":30"]
    seeds = {}
    for i, t in enumerate(texts):
        s = Seed().bool(False).range(1990, 2110, 2024).range(1, 12, 4).range(1, 31, 10)
        seeds["typed-%d" % i] = s.bool(True).text(t)
    write("fuzz_date_fields", seeds)


def identity_fields():
    cases = [("7", 3), ("0", 3), ("", 3), ("1000", 3), ("-25", 3), ("1000000", 6), ("7", 2), ("7", 7),
             ("12345678909", 3), ("123.456.789-09", 3), ("12345678900", 4), ("1234567890", 4),
             ("00000000000", 5), ("123a456b789c09", 5), ("11222333000181", 6), ("11.222.333/0001-81", 6),
             ("11222333000180", 6), ("12345", 6), ("01310100", 3), ("1310-1", 3), ("123456789", 3),
             ("abc", 3), ("-42", 3), ("12abc", 3), ("-2147483648", 3), ("12ABC34501DE35", 4)]
    seeds = {}
    for i, (t, digits) in enumerate(cases):
        s = Seed().bool(i % 2 == 0).range(1, 8, digits).range(-2, 40, 3 if i % 3 else 25)
        seeds["typed-%d" % i] = s.bool(True).text(t)
    write("fuzz_identity_fields", seeds)


def decimal_fields():
    cases = [("1234,5", 2, False), ("1.234,5", 2, False), ("-7", 2, True), ("12345678,9", 2, False),
             ("abc", 2, False), ("12,5", 4, False), ("3,14159", 4, False), ("7,5", 2, False), ("12", 2, False),
             ("1.234", 0, False), ("-1.234.567", 0, False), ("1E30", 2, False)]
    values = [12500, 3141590, 7500, 12000, 1234000]
    seeds = {}
    for i, (t, decimals, magnitude) in enumerate(cases):
        s = Seed().bool(False).int(64, values[i % len(values)]).range(-2, 35, decimals).range(-2, 35, 2)
        seeds["typed-%d" % i] = s.bool(False).range(0, 40, 10).bool(magnitude).bool(True).text(t)
    write("fuzz_decimal_fields", seeds)


def setup():
    seeds = {}
    for product in range(1, 7):
        for mode in (-1, 0, 1, 2):
            # The system's answers run out at once: nothing found, nothing exists.
            seeds["product%d-mode%d" % (product, mode)] = Seed().range(1, 6, product).bool(False).range(-1, 2, mode)
    write("fuzz_setup", seeds)


def coordinate(s, lo, hi, value):
    """A value read by the layout targets: in their usual range or any 32-bit integer."""
    if lo <= value <= hi:
        s.bool(False).range(lo, hi, value)
    else:
        s.bool(True).int(32, value)
    return s


def picture_layout():
    # (picture, crop fields or None, screen and target resolution, box, align)
    cases = [((400, 300), None, None, (96, 96), (200, 200), 11),
             ((400, 300), None, None, (96, 96), (-200, 200), 11),
             ((100, 50), None, None, (96, 96), (400, 400), 22),
             ((100, 50), None, None, (96, 96), (400, 400), 12),
             ((96, 96), None, (96, 96), (600, 600), (1000, 1000), 0),
             ((640, 480), (10, 20, 110, 220), None, (96, 96), (640, 480), 0),
             ((640, 480), (600, 0, 700, 100), None, (96, 96), (640, 480), 21),
             ((640, 480), (50, 0, 900, 100), None, (96, 96), (640, 480), 1),
             ((0, 0), None, None, (96, 96), (100, 100), 11),
             ((300, 300), None, None, (96, 96), (0, 100), -1),
             ((300, 300), None, None, (96, 96), (-2147483648, 100), 120)]
    seeds = {}
    for i, (picture, crop, screen, target, box, align) in enumerate(cases):
        s = Seed().bool(False)  # the crop text in four fields
        for field in crop or (0, 0, 0, 0):
            coordinate(s, -50, 5000, field)
            room = max(10 - len(str(field)), 0)
            s.range(0, room, i % (room + 1))
        coordinate(s, 0, 5000, picture[0])
        coordinate(s, 0, 5000, picture[1])
        s.bool(crop is not None)
        if crop is None:
            s.bool(False)
        s.bool(screen is not None)
        if screen:
            coordinate(s, -1, 1200, screen[0])
            coordinate(s, -1, 1200, screen[1])
        coordinate(s, 0, 2400, target[0])
        coordinate(s, 0, 2400, target[1])
        coordinate(s, -3000, 3000, 10 * i)
        coordinate(s, -3000, 3000, 20 * i)
        coordinate(s, -3000, 3000, box[0])
        coordinate(s, -3000, 3000, box[1])
        coordinate(s, -120, 250, align)
        coordinate(s, 0, 10, 1 if screen else 9 if crop else 0)
        coordinate(s, -1, 3, i % 3)
        # The extent of the placeholder text "Foto" in a screen font.
        seeds["case-%d" % i] = coordinate(coordinate(s, 0, 200, 27), 0, 100, 16)
    write("fuzz_picture_layout", seeds)


def header_layout():
    # (right, bottom, date width, title width, label width, number, label)
    cases = [(640, 800, 150, 80, 60, 7, "Caixa"), (800, 600, 170, 120, 70, 1234, "Caixa"),
             (1024, 59, 140, 0, 40, 0, ""), (1024, 60, 140, 300, 40, 999, "x" * 93),
             (1024, 455, 140, 300, 40, -5, "y" * 120), (0, 900, 0, 0, 0, -1234, "Pedidos"),
             (1920, 1350, 200, 500, 90, 42, "Vendas do m\xeas")]
    seeds = {}
    for i, (right, bottom, dw, tw, lw, number, label) in enumerate(cases):
        s = coordinate(Seed(), -100, 4000, right)
        coordinate(s, -100, 3000, bottom)
        coordinate(s, 0, 1000, dw)
        coordinate(s, 0, 1000, tw)
        coordinate(s, 0, 1000, lw)
        seeds["case-%d" % i] = coordinate(s, -1500, 1500, number).text(label)
    write("fuzz_header_layout", seeds)


def paths():
    # Typed paths held against a catalogue row: letter case only, or more.
    typed = [("c:\\TARV\\zot\\zot.EXE", 0), ("C:\\Tarv\\Zot\\ZOT.EXE", 0), ("D:\\Tarv\\Zot\\Zot.exe", 0),
             ("C:\\Tarv\\Zot\\Zot.exe\\", 0), ("C:\\Tarv\\LUMARE~1\\Lu0.exe", 2),
             ("C:\\TARV\\LUMARET\\LU0.EXE", 2), ("C:|Tarv|Yorl|Yorl.exe", 5), ("c:\\tarv\\nud\\nud.ex", 4),
             ("\xc9", None), ("", None)]
    seeds = {}
    for row in range(6):
        # The row's own path against itself, unchanged.
        seeds["row-%d" % row] = Seed().bool(False).range(0, 5, row).bool(True).range(0, 4, 0)
    for i, (path, row) in enumerate(typed):
        s = Seed().bool(True).bool(True).text(path)
        if row is None:
            s.bool(False).bool(True).bool(True).text("\xe9")
        else:
            s.bool(False).bool(False).range(0, 5, row)
        seeds["typed-%d" % i] = s
    # The Lumaret row with its second backslash flipped by 32 into "|".
    seeds["flip"] = Seed().bool(False).range(0, 5, 2).bool(True).range(0, 4, 1).range(0, 22, 7).range(0, 4, 0)
    write("fuzz_paths", seeds)


def boleto():
    lines = ["00190.50095 40144.816069 06809.350314 3 37370000000100",
             "00190000090114971860168524522114675860000102656",
             "34197167700001234568532494297019414080457407",
             "34198.53241 94297.019419 40804.574073 7 16770000123456",
             "83640000001-1 33120138000-2 81288462711-6 08013618155-1",
             "846100000005246100291102005460339004695895061080",
             "869412023464751175367123348448536203968295985344",
             "34197167700001234568532494297019414080457408", "", "abc"]
    days = [(2026, 6, 15), (2025, 2, 21), (2025, 2, 22), (2049, 10, 13), (2000, 1, 1), (2099, 6, 1)]
    seeds = {}
    for i, line in enumerate(lines):
        year, month, day = days[i % len(days)]
        last = [31, 29 if year % 4 == 0 else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1]
        s = Seed().range(1890, 2110, year).range(1, 12, month).range(1, last, day)
        seeds["line-%d" % i] = s.bool(False).bool(True).text(line)
    write("fuzz_boleto", seeds)


def pix():
    keys = ["123.456.789-09", "12.ABC.345/01DE-35", "+55 (11) 98765-4321", "Fulano@Example.COM",
            "71C7D9BE-4B85-4E43-9F1C-1F3B8B4E9A2D", "(11) 98765-4321"]
    payloads = [
        "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
        "5913Fulano de Tal6008BRASILIA62070503***63041D3D",
        "00020126650014br.gov.bcb.pix0119nubank@thalesog.com0220Gerado por Pix-Utils5204000053039"
        "8654041.005802BR5914Thales Ogliari6015SAO MIGUEL DO O62070503***6304059A",
        "00020101021226820014br.gov.bcb.pix2560pix.stone.com.br/pix/v2/b411f5c8-e97f-4a18-af0e-fc"
        "66491748d7520400005303986540510.005802BR5925DIOGO DA SILVA SANTOS LTD6014RIO DE JANEIRO6"
        "22905251e3afd7926983f8ffe086cdc16304FF60",
        "00020126990014br.gov.bcb.pix"]
    seeds = {}
    for i, key in enumerate(keys):
        seeds["key-%d" % i] = Seed().range(0, 3, 0).bool(True).text(key)
    for i, payload in enumerate(payloads):
        seeds["payload-%d" % i] = Seed().range(0, 3, 2).text(payload)
    write("fuzz_pix", seeds)


# The document numbers: valid examples of each rule, masked and bare, and
# near misses; each target takes its choices first and the typed text last.
STATES = ["AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "XX", "s",
          "spx"]


def state_registration():
    cases = [("AC", "01.004.823/001-12"), ("AL", "240000048"), ("AP", "030123459"),
             ("AP", "030170011"), ("AM", "04.210.714-8"), ("BA", "1234567-48"), ("BA", "612345-57"),
             ("CE", "06000001-5"), ("DF", "07300001001-09"), ("ES", "082.560.66-8"),
             ("GO", "10.987.654-7"), ("GO", "101031051"), ("MA", "12.000.038-5"),
             ("MT", "13.000.001-9"), ("MS", "28.322.136-4"), ("MG", "062.307.904/0081"),
             ("PA", "15-999999-5"), ("PB", "06000001-5"), ("PR", "123.45678-50"),
             ("PE", "0321418-40"), ("PE", "18.1.001.0000004-9"), ("PI", "01234567-9"),
             ("RJ", "99.999.99-3"), ("RN", "20.0.040.040-0"), ("RS", "224/3658792"),
             ("RO", "101.62521-3"), ("RO", "0000000062521-3"), ("RR", "24006628-1"),
             ("SC", "251.040.852"), ("SP", "110.042.490.114"), ("SP", "P-01100424.3/002"),
             ("SE", "27123456-3"), ("TO", "29 01 022783 6"), ("SP", "isento"), ("XX", "ISENTO")]
    seeds = {}
    for i, (state, typed) in enumerate(cases):
        s = Seed().range(0, len(STATES) - 1, STATES.index(state)).bool(i % 3 == 0)
        seeds["typed-%d" % i] = s.range(-1, 2, 1 if "ISENTO" in typed.upper() else 0).bool(True).text(typed)
    write("fuzz_state_registration", seeds)


def personal_numbers():
    cases = [(0, "120.56874.10-7"), (0, "71282677380"), (0, "00000000000"), (0, "500.12973.80-1"),
             (1, "1023 8501 0671"), (1, "000000000116"), (1, "123456782895"), (1, "123456782906"),
             (2, "69044271146"), (2, "00000000119"), (2, "00100000306"), (2, "001000038")]
    seeds = {"typed-%d" % i: Seed().range(0, 2, f).bool(i % 2 == 1).bool(True).text(t)
             for i, (f, t) in enumerate(cases)}
    write("fuzz_personal_numbers", seeds)


def vehicle():
    plates = ["ABC1234", "abc-1d23", "ABC12D3", "BRA 2E19", "AB12345"]
    renavams = ["14283256656", "639884962", "0063988.4962", "67747331626"]
    seeds = {}
    for i, t in enumerate(plates):
        seeds["plate-%d" % i] = Seed().bool(True).bool(False).bool(True).text(t)
    for i, t in enumerate(renavams):
        seeds["renavam-%d" % i] = Seed().bool(False).bool(i % 2 == 1).bool(True).text(t)
    write("fuzz_vehicle", seeds)


def court_case():
    cases = ["0011006-07.2016.8.20.0100", "20802520125150049", "0000001-36.2024.4.06.0001",
             "0000099-99.9080.5.19.5999", "0000001-94.2024.9.14.0001", "1-45.2024.8.26.0001"]
    write("fuzz_court_case", {"typed-%d" % i: Seed().bool(i % 2 == 1).bool(True).text(t)
                              for i, t in enumerate(cases)})


def phone():
    cases = ["(11) 91234-5678", "+55 (84) 9 9966-2587", "(011) 3123-4567", "0 21 11 91234-5678",
             "0055 11 91234-5678", "(55) 3222-1234", "(20) 91234-5678", "(11) 81234-5678"]
    write("fuzz_phone", {"typed-%d" % i: Seed().bool(True).text(t) for i, t in enumerate(cases)})


def cep_state():
    cases = ["01310-100", "69301-000", "78900-000", "00999-999", "99999-999", "1310-1"]
    write("fuzz_cep_state", {"typed-%d" % i: Seed().bool(True).text(t) for i, t in enumerate(cases)})


def invoice_key():
    cases = ["35240111222333000181550010000001231123456780",
             "1318 1017 9214 2700 0125 6500 1000 0000 3098 8725 1170",
             "35240100012345678909550010000001231123456784",
             "35260812abc34501de35550010000001231123456780",
             "35241311222333000181550010000001231123456780"]
    write("fuzz_invoice_key", {"typed-%d" % i: Seed().bool(i % 2 == 1).bool(True).text(t)
                               for i, t in enumerate(cases)})


if __name__ == "__main__":
    setup()
    start_mode()
    dat_name()
    fold()
    text()
    switch()
    date()
    time()
    holiday()
    numbers()
    words()
    date_fields()
    identity_fields()
    decimal_fields()
    picture_layout()
    header_layout()
    paths()
    boleto()
    pix()


    state_registration()
    personal_numbers()
    vehicle()
    court_case()
    phone()
    cep_state()
    invoice_key()
