// The library's business days against the npm package date-holidays
// (country BR), an independent implementation: its "public" holidays are the
// national calendar, "public" and "bank" together the banking one, and the
// suite's calendar is checked against the same pair.
//
// - IsBusinessDay on every date of 1901 to 2099, for the three calendars;
// - random (date, n) pairs for AddBusinessDays, the rolls, CountBusinessDays
//   and NthBusinessDay, against plain day-by-day loops here over
//   date-holidays' calendar corrected by the known differences below.
//
// Each difference must be one of the known differences, and each known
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
const ADDS = "adds", DROPS = "drops";
const DAY_MS = 86400000;

// Days are whole days since 1 January 1970 (UTC), so steps are plain sums.
const dayOf = (year, month, day) => Date.UTC(year, month - 1, day) / DAY_MS;
const partsOf = (n) => {
    const d = new Date(n * DAY_MS);
    return [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()];
};
const isWeekend = (n) => [0, 6].includes(new Date(n * DAY_MS).getUTCDay());
const FIRST = dayOf(FIRST_YEAR, 1, 1), LAST = dayOf(LAST_YEAR, 12, 31);

// date-holidays' own days, by year and rule.
const br = new Holidays("BR");
const yearHolidays = new Map();
for (let year = FIRST_YEAR; year <= LAST_YEAR; ++year) yearHolidays.set(year, br.getHolidays(year));
const ruleDay = (year, rule) => {
    const h = yearHolidays.get(year).find((x) => x.rule === rule);
    return dayOf(...h.date.slice(0, 10).split("-").map(Number));
};
const lastWeekdayOfYear = (year) => {
    let n = dayOf(year, 12, 31);
    while (isWeekend(n)) --n;
    return n;
};

const TYPES = { national: ["public"], banking: ["public", "bank"], suite: ["public", "bank"] };

// Where date-holidays differs from the library's calendars.
const KNOWN_DIFFERENCES = [
    { calendar: "banking", change: DROPS, what: "the last weekday of the year", from: 1901,
        day: lastWeekdayOfYear,
        reason: "date-holidays has no banks' last day of the year (31 December is optional from 14:00)" },
    { calendar: "suite", change: ADDS, what: "Carnival Monday", from: 1901,
        day: (year) => ruleDay(year, "easter -48"),
        reason: "a bank holiday there; the suite counts only Carnival Tuesday" },
    { calendar: "suite", change: ADDS, what: "20 November", from: 2024,
        day: (year) => dayOf(year, 11, 20),
        reason: "national from 2024 (Lei 14.759/2023); the suite's calendar predates it" },
];

function ask(questions) {
    return execFileSync(probe, { input: questions.join("\n") + "\n", encoding: "utf8",
        maxBuffer: 1 << 26 }).split("\n").filter((line) => line !== "");
}

// date-holidays' holidays of a calendar as a set of days.
function theirHolidays(kind) {
    const days = new Set();
    for (const list of yearHolidays.values())
        for (const h of list)
            if (TYPES[kind].includes(h.type)) days.add(dayOf(...h.date.slice(0, 10).split("-").map(Number)));
    return days;
}

function checkEveryDay(kind, failures) {
    const flags = new Map(ask([`days ${kind}`]).map((line) => line.split(" ")));
    const theirs = theirHolidays(kind);
    const known = KNOWN_DIFFERENCES.filter((k) => k.calendar === kind);
    const seen = known.map(() => 0);
    const corrected = new Set(theirs);
    for (let n = FIRST; n <= LAST; ++n) {
        const [year] = partsOf(n);
        const ours = flags.get(String(year))[n - dayOf(year, 1, 1)] === "1";
        const theirBusiness = !isWeekend(n) && !theirs.has(n);
        if (ours === theirBusiness) continue;
        const change = ours ? ADDS : DROPS;
        const i = known.findIndex((k) => k.change === change && year >= k.from && k.day(year) === n);
        if (i < 0) {
            failures.push(`${kind} ${partsOf(n).join("-")}: ours ${ours ? "business" : "holiday"}, ` +
                `date-holidays ${change} it`);
            continue;
        }
        ++seen[i];
        if (change === ADDS) corrected.delete(n); else corrected.add(n);
    }
    known.forEach((k, i) => {
        console.log(`  known: ${kind}: date-holidays ${k.change} ${k.what} from ${k.from}: ` +
            `${seen[i]} days (${k.reason})`);
        if (seen[i] === 0) failures.push(`${kind}: known difference ${k.what} never occurred`);
    });
    return corrected;
}

// ---- The plain day-by-day forms over the corrected calendar ----

function loops(holidays) {
    const business = (n) => !isWeekend(n) && !holidays.has(n);
    const step = (n, count, by) => {
        for (let found = 0; found < count;) { n += by; if (business(n)) ++found; }
        return n;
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
        nth: (year, month, k) => {
            let found = 0;
            for (let n = dayOf(year, month, 1); partsOf(n)[1] === month; ++n)
                if (business(n) && ++found === k) return n;
            return null;
        },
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
        const nth = between(0, 24);
        questions.push(`nth ${kind} ${y} ${m} ${nth}`);
        expected.push(show(nth >= 1 ? plain.nth(y, m, nth) : null));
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
for (const kind of ["national", "banking", "suite"]) {
    const corrected = checkEveryDay(kind, failures);
    checkPairs(kind, corrected, random, 1000, failures);
}
for (const f of failures.slice(0, 40)) console.log("FAIL", f);
console.log(`date-holidays ${require(path.join(modules, "date-holidays", "package.json")).version}: ` +
    `${failures.length} unexplained differences (seed ${seed})`);
process.exit(failures.length === 0 ? 0 : 1);
