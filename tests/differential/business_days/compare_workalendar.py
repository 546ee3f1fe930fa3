#!/usr/bin/python3
"""The library's business days against workalendar's Brazil and Brazil bank
calendars (Debian's python3-workalendar), an independent implementation:

- IsBusinessDay on every date of 1901 to 2099, national against Brazil and
  banking against BrazilBankCalendar;
- random (date, n) pairs for AddBusinessDays, the rolls, CountBusinessDays
  and NthBusinessDay, against workalendar's own add_working_days and
  get_working_days_delta over its calendar corrected by the known
  differences below.

Each difference must be one of the known differences, and each known
difference must occur; anything else fails.

usage: compare_workalendar.py PROBE [SEED]
"""
import random
import subprocess
import sys
from datetime import date, timedelta

from workalendar.america.brazil import Brazil, BrazilBankCalendar

FIRST, LAST = date(1901, 1, 1), date(2099, 12, 31)
ADDS, DROPS = "adds", "drops"


def november_20(_calendar, year):
    return date(year, 11, 20)


def good_friday(calendar, year):
    return calendar.get_good_friday(year)


def ash_wednesday(calendar, year):
    return calendar.get_ash_wednesday(year)


# (our calendar, what workalendar does, the day in a year, from year, reason)
KNOWN_DIFFERENCES = [
    ("national", DROPS, good_friday, 1901,
     "workalendar's Brazil has no Good Friday; the national calendar keeps it"),
    ("national", DROPS, november_20, 2024,
     "workalendar 17 predates Lei 14.759/2023 (20 November national from 2024)"),
    ("banking", DROPS, november_20, 2024,
     "workalendar 17 predates Lei 14.759/2023 (20 November national from 2024)"),
    ("banking", ADDS, ash_wednesday, 1901,
     "workalendar closes Ash Wednesday; banks open at noon, a business day"),
]

CALENDARS = {"national": Brazil(), "banking": BrazilBankCalendar()}


def ask(probe, questions):
    result = subprocess.run([probe], input="\n".join(questions) + "\n", capture_output=True,
                            text=True, check=True)
    return result.stdout.splitlines()


def known_for(kind):
    return [k for k in KNOWN_DIFFERENCES if k[0] == kind]


def corrections(kind, first_year, last_year):
    """Workalendar's extra working days and extra holidays that make its
    calendar ours, for the years first_year to last_year."""
    working, holidays = [], []
    calendar = CALENDARS[kind]
    for _, change, day_in, from_year, _ in known_for(kind):
        for year in range(max(first_year, from_year), min(last_year, LAST.year) + 1):
            day = day_in(calendar, year)
            if day.weekday() < 5:
                (working if change == ADDS else holidays).append(day)
    return working, holidays


def check_every_day(probe, kind, failures):
    calendar = CALENDARS[kind]
    flags = dict(line.split() for line in ask(probe, [f"days {kind}"]))
    seen = {k: 0 for k in known_for(kind)}
    day = FIRST
    while day <= LAST:
        ours = flags[str(day.year)][day.timetuple().tm_yday - 1] == "1"
        theirs = calendar.is_working_day(day)
        if ours != theirs:
            change = ADDS if ours else DROPS
            match = [k for k in seen
                     if k[1] == change and day.year >= k[3] and k[2](calendar, day.year) == day]
            if match:
                seen[match[0]] += 1
            else:
                failures.append(f"{kind} {day}: ours {'business' if ours else 'holiday'}, "
                                f"workalendar {change} it")
        day += timedelta(days=1)
    for k, count in seen.items():
        print(f"  known: {kind}: workalendar {k[1]} {k[2].__name__} from {k[3]}: "
              f"{count} days ({k[4]})")
        if count == 0:
            failures.append(f"{kind}: known difference {k[2].__name__} never occurred")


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


def check_pairs(probe, kind, rng, pairs, failures):
    calendar = CALENDARS[kind]
    questions, expected = [], []
    for _ in range(pairs):
        day, n = random_day(rng), random_distance(rng)
        span = abs(n) // 240 + 2
        working, holidays = corrections(kind, day.year - span, day.year + span)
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
        working, holidays = corrections(kind, min(day, other).year, max(day, other).year)
        delta = calendar.get_working_days_delta(day, other, extra_working_days=working,
                                                extra_holidays=holidays)
        questions.append(f"count {kind} {day.year} {day.month} {day.day} "
                         f"{other.year} {other.month} {other.day}")
        expected.append(str(-delta if other < day else delta))

        n = rng.randint(0, 24)
        working, holidays = corrections(kind, day.year - 1, day.year)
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
    for kind in CALENDARS:
        check_every_day(probe, kind, failures)
        check_pairs(probe, kind, rng, 300, failures)
    for failure in failures[:40]:
        print("FAIL", failure)
    print(f"workalendar: {len(failures)} unexplained differences (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
