// The library's business days against the npm package date-holidays, an
// independent implementation: its "public" holidays of BR are the national
// calendar, "public" and "bank" together the banking and the market ones
// (the suite's calendar is checked against the same pair), a state's
// "public" holidays its calendar, and the six capitals it has (Goiânia, Belo
// Horizonte, Recife, Curitiba, Rio de Janeiro, São Paulo) theirs.
//
// - IsBusinessDay on every date of 1901 to 2099 for the national sets; for
//   the 33 places, on every date of the years 1994 to 2026 and of every
//   sixth year besides (date-holidays takes about a millisecond a year and
//   place, so every year of every place would take seconds);
// - random (date, n) pairs for AddBusinessDays, the rolls, CountBusinessDays,
//   NthBusinessDay and NthWageDay over the national sets, against plain
//   day-by-day loops here over date-holidays' calendar corrected by the
//   known differences below.
//
// Neither calendar is the truth: the law is (docs/calendars.md). Each
// difference must be one of the known differences, and each known
// difference must occur; anything else fails.
//
// usage: node compare_date_holidays.cjs PROBE NODE_MODULES [SEED]
"use strict";
const { execFileSync } = require("child_process");
const path = require("path");

const [probe, modules, seedText] = process.argv.slice(2);
const Holidays = require(path.join(modules, "date-holidays"));
const seed = Number(seedText || 20240101);

const FIRST_YEAR = 1901, LAST_YEAR = 2099;
const ADDS = "adds", DROPS = "drops"; // date-holidays adds a holiday we do not keep, or drops one
const BY_LAW = "by law"; // every calendar but the suite's, which keeps IsHoliday's count
const DAY_MS = 86400000;
const LIST = "a row of the yearly lists, held from 1996 on";

// Days are whole days since 1 January 1970 (UTC), so steps are plain sums.
const dayOf = (year, month, day) => Date.UTC(year, month - 1, day) / DAY_MS;
const partsOf = (n) => {
    const d = new Date(n * DAY_MS);
    return [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()];
};
const weekDayOf = (n) => new Date(n * DAY_MS).getUTCDay(); // 0 Sunday
const isWeekend = (n) => [0, 6].includes(weekDayOf(n));
const FIRST = dayOf(FIRST_YEAR, 1, 1), LAST = dayOf(LAST_YEAR, 12, 31);
const range = (first, last) => Array.from({ length: last - first + 1 }, (_, i) => first + i);
const ALL_YEARS = range(FIRST_YEAR, LAST_YEAR);
const SAMPLED_YEARS = ALL_YEARS.filter((y) => (y >= 1994 && y <= 2026) || (y - FIRST_YEAR) % 6 === 0);

// ---- The days a difference falls on ----

// Easter Sunday by the Gregorian rule (Meeus/Jones/Butcher).
function easter(year) {
    const a = year % 19, b = Math.floor(year / 100), c = year % 100, d = Math.floor(b / 4);
    const e = b % 4, f = Math.floor((b + 8) / 25), g = Math.floor((b - f + 1) / 3);
    const h = (19 * a + b - d - g + 15) % 30, i = Math.floor(c / 4), k = c % 4;
    const l = (32 + 2 * e + 2 * i - h - k) % 7, m = Math.floor((a + 11 * h + 22 * l) / 451);
    const month = Math.floor((h + l - 7 * m + 114) / 31), day = ((h + l - 7 * m + 114) % 31) + 1;
    return dayOf(year, month, day);
}
const fixed = (day, month) => (year) => [dayOf(year, month, day)];
const fromEaster = (days) => (year) => [easter(year) + days];
const PENHA = fromEaster(8), CORPUS_CHRISTI = fromEaster(60);
// Lei 2.126/2009 (Acre): a holiday on a Monday to Thursday is kept on that week's Friday.
const movedToFriday = (day, month) => (year) => {
    const n = dayOf(year, month, day), w = weekDayOf(n);
    return [w >= 1 && w <= 4 ? n + 5 - w : n];
};
// Acre's holidays on the day up to the law's year, on the Friday after it.
const acre = (day, month, movedFrom) => (year) =>
    year < movedFrom ? fixed(day, month)(year) : movedToFriday(day, month)(year);
// Lei 7.530/2013 (Alagoas): on a Tuesday the Monday before, on a Thursday the Friday after.
const tuesdayThursday = (day, month) => (year) => {
    const n = dayOf(year, month, day), w = weekDayOf(n);
    return [w === 2 ? n - 1 : w === 4 ? n + 1 : n];
};
const lastWeekdayOfYear = (year) => {
    let n = dayOf(year, 12, 31);
    while (isWeekend(n)) --n;
    return [n];
};

// ---- The known differences ----

const both = (state, capital) => [state, capital];
const AL = both("AL", "2704302"), BA = both("BA", "2927408"), GO = both("GO", "5208707");
const PE = both("PE", "2611606"), PR = both("PR", "4106902"), RJ = both("RJ", "3304557");
const SP = both("SP", "3550308");
const NO_PUBLIC_20_NOVEMBER =
    "date-holidays' 20 November of the state replaces the national one and is not public";

const KNOWN = [
    // The national law, in every calendar built on it.
    { calendars: BY_LAW, change: DROPS, days: fixed(24, 2), first: 1901, last: 1930, reason: "Decreto 3/1891, dropped in 1930" },
    { calendars: BY_LAW, change: DROPS, days: fixed(3, 5), first: 1901, last: 1930, reason: "Decreto 155-B/1890, dropped in 1930" },
    { calendars: BY_LAW, change: DROPS, days: fixed(13, 5), first: 1901, last: 1930, reason: "Decreto 155-B/1890, dropped in 1930" },
    { calendars: BY_LAW, change: DROPS, days: fixed(14, 7), first: 1901, last: 1930, reason: "Decreto 155-B/1890, dropped in 1930" },
    { calendars: BY_LAW, change: ADDS, days: fixed(1, 5), first: 1901, last: 1924, reason: "national from 1925 (Decreto 4.859/1924)" },
    { calendars: BY_LAW, change: ADDS, days: fixed(25, 12), first: 1901, last: 1921, reason: "national from 1922 (Decreto 4.497/1922)" },
    { calendars: BY_LAW, change: ADDS, days: fixed(21, 4), first: 1931, last: 1932, reason: "dropped by Decreto 19.488/1930 until 1933" },
    { calendars: BY_LAW, change: ADDS, days: fixed(21, 4), first: 1949, last: 1950, reason: "left out of Lei 662/1949 until Lei 1.266/1950" },
    { calendars: BY_LAW, change: ADDS, days: fixed(12, 10), first: 1931, last: 1979, reason: "dropped in 1930, national again by Lei 6.802/1980" },
    // The banks, the suite.
    { calendars: ["banking"], change: DROPS, days: lastWeekdayOfYear, first: 1999, last: 2099,
        reason: "date-holidays has no banks' last day of the year (31 December is optional from 14:00)" },
    { calendars: ["suite"], change: ADDS, days: fromEaster(-48), first: 1901, last: 2099,
        reason: "a bank holiday there; the suite counts only Carnival Tuesday" },
    { calendars: ["suite"], change: ADDS, days: fixed(20, 11), first: 2024, last: 2099,
        reason: "national from 2024 (Lei 14.759/2023); the suite's calendar predates it" },
    // Acre.
    { calendars: ["AC"], change: ADDS, days: fixed(12, 1), first: 2005, last: 2099,
        reason: "the Dia do Evangélico on 12 January; the law and the state's calendars have 23 January" },
    { calendars: ["AC"], change: DROPS, days: acre(23, 1, 2010), first: 2005, last: 2099, reason: "the same" },
    { calendars: ["AC"], change: DROPS, days: movedToFriday(20, 1), first: 2017, last: 2099,
        reason: "date-holidays has no Dia do Católico (Lei 3.137/2016)" },
    { calendars: ["AC"], change: ADDS, days: fixed(8, 3), first: 2010, last: 2099, reason: "date-holidays moves nothing (Lei 2.126/2009)" },
    { calendars: ["AC"], change: DROPS, days: movedToFriday(8, 3), first: 2010, last: 2099, reason: "the same" },
    { calendars: ["AC"], change: DROPS, days: fixed(5, 9), first: 1969, last: 2003, reason: "date-holidays holds it from 2004; Lei 243/1968" },
    { calendars: ["AC"], change: ADDS, days: fixed(5, 9), first: 2009, last: 2099, reason: "date-holidays moves nothing (Lei 2.126/2009)" },
    { calendars: ["AC"], change: DROPS, days: movedToFriday(5, 9), first: 2009, last: 2099, reason: "the same" },
    { calendars: ["AC"], change: DROPS, days: acre(17, 11, 2009), first: 1966, last: 2099,
        reason: "date-holidays keeps the Tratado de Petrópolis as an optional day" },
    // Alagoas.
    { calendars: AL, change: ADDS, days: fixed(24, 6), first: 1901, last: 1995, reason: LIST },
    { calendars: AL, change: ADDS, days: fixed(29, 6), first: 1901, last: 1995, reason: LIST },
    { calendars: AL, change: ADDS, days: fixed(16, 9), first: 1901, last: 1995, reason: LIST },
    { calendars: AL, change: ADDS, days: fixed(20, 11), first: 1901, last: 1995, reason: LIST },
    { calendars: AL, change: DROPS, days: tuesdayThursday(30, 11), first: 2013, last: 2099,
        reason: "date-holidays has no Dia do Evangélico (Lei 7.530/2013)" },
    // Amazonas, Amapá, Bahia, Ceará, Espírito Santo.
    { calendars: ["AM"], change: ADDS, days: fixed(5, 9), first: 1901, last: 1995, reason: LIST },
    { calendars: ["AM", "MT"], change: DROPS, days: fixed(20, 11), first: 1996, last: 2099, reason: NO_PUBLIC_20_NOVEMBER },
    { calendars: ["AP"], change: DROPS, days: fixed(19, 3), first: 1996, last: 2002, reason: "date-holidays holds it from 2003" },
    { calendars: ["AP"], change: DROPS, days: fixed(25, 7), first: 2012, last: 2018, reason: "date-holidays has no São Tiago (Lei 1.696/2012)" },
    { calendars: ["AP"], change: ADDS, days: fixed(13, 9), first: 1901, last: 1991, reason: "the data magna from 1992 (Constituição, 1991)" },
    { calendars: ["AP"], change: DROPS, days: fixed(20, 11), first: 1996, last: 2023, reason: NO_PUBLIC_20_NOVEMBER },
    { calendars: BA, change: ADDS, days: fixed(2, 7), first: 1901, last: 1995, reason: LIST },
    { calendars: ["CE"], change: DROPS, days: fixed(25, 3), first: 1996, last: 2011, reason: "date-holidays holds it from 2012" },
    { calendars: ["ES"], change: ADDS, days: PENHA, first: 2020, last: 2099,
        reason: "Nossa Senhora da Penha in the whole state from 2020; found as Vitória's only" },
    // Goiás and Goiânia.
    { calendars: GO, change: ADDS, days: fixed(26, 7), first: 1901, last: 1995, reason: LIST },
    { calendars: ["GO"], change: ADDS, days: fixed(24, 10), first: 1901, last: 2099, reason: "Goiânia's anniversary in the whole state" },
    { calendars: ["5208707"], change: ADDS, days: fixed(24, 10), first: 1901, last: 1995, reason: LIST },
    { calendars: ["5208707"], change: ADDS, days: fixed(24, 5), first: 1901, last: 1995, reason: LIST },
    // Belo Horizonte.
    { calendars: ["3106200"], change: ADDS, days: fixed(15, 8), first: 1901, last: 1995, reason: LIST },
    { calendars: ["3106200"], change: ADDS, days: fixed(8, 12), first: 1901, last: 1995, reason: LIST },
    { calendars: ["3106200"], change: DROPS, days: CORPUS_CHRISTI, first: 1996, last: 2099,
        reason: "date-holidays has no Corpus Christi for Belo Horizonte" },
    // Mato Grosso do Sul, Pará, Paraíba, Pernambuco and Recife, Piauí, Paraná and Curitiba.
    { calendars: ["MS"], change: ADDS, days: fixed(11, 10), first: 1901, last: 1995, reason: LIST },
    { calendars: ["PA"], change: DROPS, days: fixed(15, 8), first: 1996, last: 1996, reason: "date-holidays holds it from 1997" },
    { calendars: ["PB"], change: ADDS, days: fixed(26, 7), first: 1901, last: 1995, reason: LIST },
    { calendars: ["PE"], change: DROPS, days: fixed(24, 6), first: 1996, last: 2099, reason: "date-holidays has São João in Recife only" },
    { calendars: PE, change: DROPS, days: fixed(6, 3), first: 2018, last: 2099,
        reason: "the data magna on the first Sunday of March, as before Lei 16.059/2017" },
    { calendars: ["2611606"], change: ADDS, days: fixed(24, 6), first: 1901, last: 1995, reason: LIST },
    { calendars: ["2611606"], change: ADDS, days: fixed(16, 7), first: 1901, last: 1995, reason: LIST },
    { calendars: ["2611606"], change: ADDS, days: fixed(8, 12), first: 1901, last: 1995, reason: LIST },
    { calendars: ["PI"], change: DROPS, days: fixed(13, 3), first: 1996, last: 2099, reason: "date-holidays has no Batalha do Jenipapo" },
    { calendars: PR, change: ADDS, days: fixed(19, 12), first: 1901, last: 1995, reason: LIST },
    { calendars: ["4106902"], change: ADDS, days: fixed(8, 9), first: 1901, last: 1995, reason: LIST },
    // Rio de Janeiro, state and city.
    { calendars: RJ, change: DROPS, days: fixed(20, 11), first: 2024, last: 2099, reason: NO_PUBLIC_20_NOVEMBER },
    { calendars: ["3304557"], change: ADDS, days: fixed(20, 1), first: 1901, last: 1995, reason: LIST },
    { calendars: ["3304557"], change: DROPS, days: fixed(23, 4), first: 2002, last: 2007,
        reason: "date-holidays has São Jorge from the state's law (2008) only; the city's is Lei 3.302/2001" },
    { calendars: ["3304557"], change: DROPS, days: fixed(8, 12), first: 1996, last: 2099,
        reason: "date-holidays has no 8 December for Rio de Janeiro" },
    // Rio Grande do Norte, Roraima, Rio Grande do Sul, Santa Catarina, Sergipe.
    { calendars: ["RN"], change: DROPS, days: fixed(29, 6), first: 1996, last: 2099, reason: "date-holidays has no São Pedro" },
    { calendars: ["RR"], change: ADDS, days: fixed(5, 10), first: 1901, last: 1995, reason: LIST },
    { calendars: ["RS"], change: ADDS, days: fixed(20, 9), first: 1901, last: 1994, reason: "a holiday from 1995 (Decreto 36.180/1995)" },
    { calendars: ["SC"], change: ADDS, days: fixed(11, 8), first: 1996, last: 2004, reason: "kept on the day before 2005; the state keeps it on the Sunday after" },
    { calendars: ["SC"], change: ADDS, days: fixed(25, 11), first: 1996, last: 2004, reason: "the same" },
    { calendars: ["SE"], change: ADDS, days: fixed(8, 7), first: 1901, last: 1995, reason: LIST },
    // São Paulo, state and city.
    { calendars: SP, change: ADDS, days: fixed(9, 7), first: 2020, last: 2020, reason: "moved to 25 May in 2020 (Lei 17.264/2020)" },
    { calendars: SP, change: DROPS, days: fixed(25, 5), first: 2020, last: 2020, reason: "the same" },
    { calendars: ["SP"], change: ADDS, days: fixed(20, 11), first: 2023, last: 2023, reason: "a state holiday in 2023 that no law found supports" },
    { calendars: ["SP"], change: DROPS, days: fixed(20, 11), first: 2024, last: 2099, reason: NO_PUBLIC_20_NOVEMBER },
    { calendars: ["3550308"], change: ADDS, days: fixed(25, 1), first: 1901, last: 1995, reason: LIST },
    { calendars: ["3550308"], change: ADDS, days: CORPUS_CHRISTI, first: 1901, last: 1995, reason: LIST },
    // Tocantins.
    { calendars: ["TO"], change: ADDS, days: fixed(5, 10), first: 1901, last: 1995, reason: LIST },
    { calendars: ["TO"], change: ADDS, days: fixed(8, 9), first: 1901, last: 1995, reason: LIST },
];

// ---- The calendars ----

const CAPITALS = { GO: ["GOIANIA", "5208707"], MG: ["BH", "3106200"], PE: ["RE", "2611606"],
    PR: ["CU", "4106902"], RJ: ["RJ", "3304557"], SP: ["SP", "3550308"] };
const CALENDARS = [
    { ours: "national", region: ["BR"], types: ["public"], years: ALL_YEARS, moves: true },
    { ours: "banking", region: ["BR"], types: ["public", "bank"], years: ALL_YEARS, moves: true },
    { ours: "market", region: ["BR"], types: ["public", "bank"], years: ALL_YEARS, moves: true },
    { ours: "suite", region: ["BR"], types: ["public", "bank"], years: ALL_YEARS, moves: true },
];
for (const state of Object.keys(new Holidays().getStates("BR")))
    CALENDARS.push({ ours: state, region: ["BR", state], types: ["public"], years: SAMPLED_YEARS });
for (const [state, [city, ibge]] of Object.entries(CAPITALS))
    CALENDARS.push({ ours: ibge, region: ["BR", state, city], types: ["public"], years: SAMPLED_YEARS });

function ask(questions) {
    return execFileSync(probe, { input: questions.join("\n") + "\n", encoding: "utf8",
        maxBuffer: 1 << 26 }).split("\n").filter((line) => line !== "");
}

const applies = (known, ours) =>
    known.calendars === BY_LAW ? ours !== "suite" : known.calendars.includes(ours);

// date-holidays' holidays of a calendar in the given years, as a set of days.
function theirHolidays(calendar) {
    const holidays = new Holidays(...calendar.region);
    const days = new Set();
    for (const year of calendar.years)
        for (const h of holidays.getHolidays(year))
            if (calendar.types.includes(h.type)) days.add(dayOf(...h.date.slice(0, 10).split("-").map(Number)));
    return days;
}

// Holds the calendar's weekdays against date-holidays'; returns its
// holidays corrected by the known differences.
function checkEveryDay(calendar, flags, seen, failures) {
    const theirs = theirHolidays(calendar);
    const known = KNOWN.filter((k) => applies(k, calendar.ours));
    const corrected = new Set(theirs);
    for (const year of calendar.years) {
        const bits = flags.get(String(year));
        for (let n = dayOf(year, 1, 1); n < dayOf(year + 1, 1, 1); ++n) {
            if (isWeekend(n)) continue;
            const ours = bits[n - dayOf(year, 1, 1)] === "1";
            if (ours === !theirs.has(n)) continue;
            const change = ours ? ADDS : DROPS;
            const k = known.find((k) => k.change === change && year >= k.first && year <= k.last &&
                k.days(year).includes(n));
            if (k === undefined) {
                failures.push(`${calendar.ours} ${partsOf(n).join("-")}: ours ${ours ? "business" : "holiday"}, ` +
                    `date-holidays ${change} it`);
                continue;
            }
            seen.set(k, seen.get(k) + 1);
            if (change === ADDS) corrected.delete(n); else corrected.add(n);
        }
        // The known differences on Saturdays, for the wage day: the
        // weekday flags cannot show them.
        for (const k of known)
            if (year >= k.first && year <= k.last)
                for (const n of k.days(year))
                    if (weekDayOf(n) === 6) {
                        if (k.change === ADDS) corrected.delete(n); else corrected.add(n);
                    }
    }
    return corrected;
}

// ---- The plain day-by-day forms over the corrected calendar ----

function loops(holidays) {
    const business = (n) => !isWeekend(n) && !holidays.has(n);
    const wage = (n) => weekDayOf(n) !== 0 && !holidays.has(n);
    const step = (n, count, by) => {
        for (let found = 0; found < count;) { n += by; if (business(n)) ++found; }
        return n;
    };
    const nthOf = (test) => (year, month, k) => {
        let found = 0;
        for (let n = dayOf(year, month, 1); partsOf(n)[1] === month; ++n)
            if (test(n) && ++found === k) return n;
        return null;
    };
    return {
        add: (n, k) => (k > 0 ? step(n, k, 1) : k < 0 ? step(n, -k, -1) : step(n - 1, 1, 1)),
        after: (n) => step(n - 1, 1, 1),
        before: (n) => step(n + 1, 1, -1),
        count: (a, b) => {
            const [lo, hi] = a <= b ? [a, b] : [b, a];
            let c = 0;
            for (let n = lo + 1; n <= hi; ++n) if (business(n)) ++c;
            return a <= b ? c : -c;
        },
        nth: nthOf(business),
        wage: nthOf(wage),
    };
}

// mulberry32: a small seeded generator, so a run can be repeated.
function generator(state) {
    return () => {
        state = (state + 0x6d2b79f5) | 0;
        let t = Math.imul(state ^ (state >>> 15), 1 | state);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// The wage day reads Saturday holidays too: those of the corrected set are
// date-holidays' with the known differences applied.
function checkPairs(kind, corrected, random, pairs, failures) {
    const plain = loops(corrected);
    const between = (lo, hi) => lo + Math.floor(random() * (hi - lo + 1));
    const show = (n) => (n === null ? "none" : n < FIRST || n > LAST ? "error -1" : partsOf(n).join(" "));
    const questions = [], expected = [];
    for (let i = 0; i < pairs; ++i) {
        const n = between(FIRST, LAST);
        const [y, m, d] = partsOf(n);
        const shape = between(0, 99);
        const limit = shape < 80 ? 40 : shape < 97 ? 2000 : 10000;
        const k = between(-limit, limit);
        questions.push(`add ${kind} ${y} ${m} ${d} ${k}`, `after ${kind} ${y} ${m} ${d}`,
            `before ${kind} ${y} ${m} ${d}`);
        expected.push(show(plain.add(n, k)), show(plain.after(n)), show(plain.before(n)));
        const other = Math.min(Math.max(n + between(-3 * 365, 3 * 365), FIRST), LAST);
        questions.push(`count ${kind} ${y} ${m} ${d} ${partsOf(other).join(" ")}`);
        expected.push(String(plain.count(n, other)));
        const nth = between(0, 28);
        questions.push(`nth ${kind} ${y} ${m} ${nth}`);
        expected.push(show(nth >= 1 ? plain.nth(y, m, nth) : null));
        questions.push(`wage ${kind} ${y} ${m} ${nth}`);
        expected.push(show(nth >= 1 ? plain.wage(y, m, nth) : null));
    }
    const answers = ask(questions);
    questions.forEach((q, i) => {
        if (answers[i] !== expected[i])
            failures.push(`${q}: ours ${answers[i]}, date-holidays ${expected[i]}`);
    });
    console.log(`  ${kind}: ${pairs} random pairs, ${questions.length} questions`);
}

const failures = [];
const random = generator(seed);
const seen = new Map(KNOWN.map((k) => [k, 0]));
const lines = ask(CALENDARS.map((c) => `days ${c.ours}`));
CALENDARS.forEach((calendar, i) => {
    const flags = new Map(lines.slice(i * 199, (i + 1) * 199).map((line) => line.split(" ")));
    const corrected = checkEveryDay(calendar, flags, seen, failures);
    if (calendar.moves) checkPairs(calendar.ours, corrected, random, 500, failures);
});
console.log(`  every date of 1901 to 2099 in 4 national calendars, of ${SAMPLED_YEARS.length} ` +
    `years in ${CALENDARS.length - 4} places`);
for (const [k, count] of seen)
    if (count === 0) failures.push(`known difference never seen: ${k.calendars} ${k.change} ${k.first}-${k.last} (${k.reason})`);
for (const f of failures.slice(0, 40)) console.log("FAIL", f);
console.log(`date-holidays ${require(path.join(modules, "date-holidays", "package.json")).version}: ` +
    `${KNOWN.length} known differences seen ${[...seen.values()].reduce((a, b) => a + b, 0)} times; ` +
    `${failures.length} unexplained (seed ${seed})`);
process.exit(failures.length === 0 ? 0 : 1);
