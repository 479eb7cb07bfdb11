#!/usr/bin/env python3
"""Generates the sample seasons data/2003.txt and data/2002.txt.

Every pilot, team and place is invented. The results come from a seeded
random generator, so the files are the same on every run. Before writing,
the script checks that the results are plausible (distinct places among the
starters, classified counts within the starters) and that the 2003 season,
opened after its last stage with results, shows what the standings window is
meant to show off: positions already decided (red) and rows where the old
points system ranks differently from the new one (blue).

Usage: scripts/make_samples.py [output directory, default data/]
"""

import os
import random
import sys

NEW_POINTS = [0, 10, 8, 6, 5, 4, 3, 2, 1]
OLD_POINTS = [0, 10, 6, 4, 3, 2, 1]

TEAMS = [
    "Северный ветер",
    "Беркут",
    "Янтарь Моторс",
    "Кедр",
    "Полярная звезда",
    "Гранит",
    "Тайга Рейсинг",
    "Метель",
    "Вихрь",
    "Ладья",
]

# Regulars: two per team, in team order.
PILOTS_2003 = [
    "Егор Ясенев", "Тимур Калинов",
    "Глеб Рощин", "Святослав Буранов",
    "Ярослав Метелин", "Роман Стрижов",
    "Илья Ковылин", "Фёдор Жаворонков",
    "Савелий Оврагов", "Кирилл Вьюгин",
    "Лев Горностаев", "Станислав Пересветов",
    "Матвей Зябликов", "Всеволод Ручьёв",
    "Арсений Туманов", "Прохор Листвин",
    "Назар Брусникин", "Данила Ветлугин",
    "Аркадий Синицын", "Тихон Дубравин",
]
SUBSTITUTE_2003 = "Захар Пескарёв"

PILOTS_2002 = [
    "Тимур Калинов", "Егор Ясенев",
    "Глеб Рощин", "Антон Камышин",
    "Ярослав Метелин", "Вадим Осокин",
    "Илья Ковылин", "Фёдор Жаворонков",
    "Савелий Оврагов", "Борис Чернотропов",
    "Лев Горностаев", "Станислав Пересветов",
    "Матвей Зябликов", "Григорий Завьялов",
    "Арсений Туманов", "Прохор Листвин",
    "Назар Брусникин", "Данила Ветлугин",
    "Аркадий Синицын", "Тихон Дубравин",
]

STAGES = [
    # Place names in the genitive: the program reads them after
    # "Положение после этапа" and "на Гран-при".
    ("Побережья", "Поб"),
    ("Долины", "Дол"),
    ("Степей", "Стп"),
    ("Заречья", "Зар"),
    ("Заозёрья", "Заз"),
    ("Предгорья", "Прг"),
    ("Залесья", "Злс"),
    ("Равнины", "Рав"),
    ("Столицы", "Стл"),
    ("Севера", "Сев"),
    ("Юга", "Юг"),
    ("Приморья", "Прм"),
    ("Запада", "Зап"),
    ("Озёрного края", "Озё"),
    ("Холмов", "Хол"),
    ("Междуречья", "Мжд"),
    ("Лесного края", "Лес"),
]


class Season:
    def __init__(self, stages, teams, pilots):
        self.stages = stages            # [(name, short)]
        self.klass = [0] * len(stages)  # per stage
        self.teams = teams
        self.pilots = pilots
        # rez[p][e], com[p][e], 0-based p and e; team numbers 1-based.
        self.rez = [[0] * len(stages) for _ in pilots]
        self.com = [[0] * len(stages) for _ in pilots]

    def lines(self):
        out = [str(len(self.stages))]
        for (name, short), klass in zip(self.stages, self.klass):
            out += [name, short, str(klass)]
        out.append(str(len(self.teams)))
        out += self.teams
        out.append(str(len(self.pilots)))
        for p, name in enumerate(self.pilots):
            out.append(name)
            for e in range(len(self.stages)):
                out += [str(self.rez[p][e]), str(self.com[p][e])]
        return out


def run_stage(season, rng, e, line_up, strength, klass_range, noise=2.0):
    """Places the starters of stage e; line_up maps pilot index to team."""
    starters = list(line_up)
    # Strong pilots tend to finish ahead; the noise keeps it a race.
    starters.sort(key=lambda p: -(strength[p] + rng.gauss(0, noise)))
    for place, p in enumerate(starters, start=1):
        season.rez[p][e] = place
        season.com[p][e] = line_up[p]
    low, high = klass_range
    season.klass[e] = min(rng.randint(low, high), len(starters))


def make_2003():
    rng = random.Random(2003)
    pilots = PILOTS_2003 + [SUBSTITUTE_2003]
    s = Season(STAGES[:16], TEAMS, pilots)
    sub = len(pilots) - 1
    team_of = {p: p // 2 + 1 for p in range(20)}
    strength = {p: rng.uniform(0, 5) for p in range(21)}
    strength[0] = 8.0   # the runaway leader of Северный ветер
    strength[1] = 5.0   # and his team-mate
    strength[sub] = 1.0
    mover, leaver, injured = 19, 14, 6  # Дубравин, Туманов, Ковылин
    for e in range(12):
        line_up = dict(team_of)
        if e >= 8:
            # Туманов leaves Метель after stage 8, Дубравин moves from
            # Ладья to Метель and the substitute takes his seat at Ладья.
            del line_up[leaver]
            line_up[mover] = team_of[leaver]
            line_up[sub] = team_of[mover]
        if e in (4, 5):
            del line_up[injured]   # two stages missed, no replacement
        if e == 10:
            del line_up[11]        # Пересветов misses one stage
        run_stage(s, rng, e, line_up, strength, (10, 20))
    return s


def make_2002():
    rng = random.Random(2002)
    s = Season(STAGES[:17], TEAMS, PILOTS_2002)
    team_of = {p: p // 2 + 1 for p in range(20)}
    strength = {p: rng.uniform(0, 5) for p in range(20)}
    strength[0] = 6.5
    strength[4] = 6.3
    strength[8] = 6.0
    for e in range(17):
        line_up = dict(team_of)
        for p in range(20):
            if rng.random() < 0.03:
                del line_up[p]
        run_stage(s, rng, e, line_up, strength, (8, 20))
    return s


# Standings, the way the program computes them.

def value(place, klass, table):
    if 1 <= place < len(table) and place <= klass:
        return table[place]
    return 0


def results(s, entry, teams, upto):
    """(place, stage) of every result of a pilot or team up to stage upto."""
    found = []
    for p in range(len(s.pilots)):
        for e in range(upto):
            if s.rez[p][e] == 0 and s.com[p][e] == 0:
                continue
            if (teams and s.com[p][e] == entry) or (not teams and p + 1 == entry):
                found.append((s.rez[p][e], e))
    return found


def standings(s, teams, table, upto):
    n = len(s.teams) if teams else len(s.pilots)
    totals = [0] * (n + 1)
    res = [None] + [results(s, i, teams, upto) for i in range(1, n + 1)]
    for i in range(1, n + 1):
        totals[i] = sum(value(pl, s.klass[e], table) for pl, e in res[i])
    # Selection: descending totals, the higher number first among equals.
    order = []
    for _ in range(n):
        best, chosen = 0, 0
        for i in range(1, n + 1):
            if totals[i] >= best and i not in order:
                best, chosen = totals[i], i
        order.append(chosen)

    def counts(i, classified, place):
        return sum(1 for pl, e in res[i]
                   if pl == place and (pl <= s.klass[e]) == classified)

    def lower_wins(a, b):
        for classified in (True, False):
            for place in range(1, len(s.pilots) + 1):
                ca, cb = counts(a, classified, place), counts(b, classified, place)
                if ca != cb:
                    return cb > ca
        return False

    swapped = True
    while swapped:
        swapped = False
        for k in range(n - 1):
            a, b = order[k], order[k + 1]
            if totals[a] == totals[b] and lower_wins(a, b):
                order[k], order[k + 1] = b, a
                swapped = True
    return totals, order


def marks(s, teams, upto):
    """Rows with a red position in either column, and blue rows."""
    names = s.teams if teams else s.pilots
    tn, on = standings(s, teams, NEW_POINTS, upto)
    to, oo = standings(s, teams, OLD_POINTS, upto)
    left = len(s.stages) - upto
    red = []
    for totals, order, margin in ((tn, on, 18 if teams else 10),
                                  (to, oo, 16 if teams else 10)):
        column = []
        for i in range(len(order) - 1):
            if left > 0 and totals[order[i]] - left * margin > totals[order[i + 1]]:
                column.append(i + 1)
        red.append(column)
    blue = [i + 1 for i in range(len(on)) if names[on[i] - 1] != names[oo[i] - 1]]
    return red, blue


def last_stage_with_results(s):
    for e in range(len(s.stages) - 1, -1, -1):
        if any(s.rez[p][e] for p in range(len(s.pilots))):
            return e + 1
    return 1


def check(s, label):
    problems = []
    for e in range(len(s.stages)):
        starters = [p for p in range(len(s.pilots)) if s.rez[p][e] or s.com[p][e]]
        places = sorted(s.rez[p][e] for p in starters)
        if starters and places != list(range(1, len(starters) + 1)):
            problems.append(f"stage {e + 1}: places {places}")
        if any(not 1 <= s.com[p][e] <= len(s.teams) for p in starters):
            problems.append(f"stage {e + 1}: a starter without a team")
        if s.klass[e] > len(starters) or s.klass[e] > len(s.pilots):
            problems.append(f"stage {e + 1}: {s.klass[e]} classified of {len(starters)}")
        for team in range(1, len(s.teams) + 1):
            if sum(1 for p in starters if s.com[p][e] == team) > 2:
                problems.append(f"stage {e + 1}: team {team} with more than two cars")
    for text in s.lines():
        text.encode("cp1251")
    if problems:
        sys.exit(f"{label}: " + "; ".join(problems))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    s2003, s2002 = make_2003(), make_2002()
    check(s2003, "2003")
    check(s2002, "2002")

    after = last_stage_with_results(s2003)
    assert after == 12, after
    assert all(s2003.rez[p][e] == 0 and s2003.com[p][e] == 0
               for p in range(len(s2003.pilots)) for e in range(12, 16))
    klass = s2003.klass[:12]
    assert min(klass) <= 12 and max(klass) >= 18, klass
    for teams in (False, True):
        red, blue = marks(s2003, teams, after)
        side = "teams" if teams else "pilots"
        print(f"2003 after stage {after}, {side}: red new {red[0]}, red old {red[1]}, "
              f"blue {blue}")
        assert 1 in red[0] or 1 in red[1], f"{side}: the leader is not yet safe"
        assert blue, f"{side}: no row where the two systems differ"
    assert last_stage_with_results(s2002) == 17

    for year, s in (("2003", s2003), ("2002", s2002)):
        path = os.path.join(out_dir, f"{year}.txt")
        with open(path, "wb") as f:
            f.write("".join(line + "\r\n" for line in s.lines()).encode("cp1251"))
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
