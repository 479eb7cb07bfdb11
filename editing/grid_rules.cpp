/*
 * Pure calculations behind the results grid: its size from stored counts, the positions it may
 * scroll to, its texts and the checks of its values. No state is kept between calls. scrollStops
 * builds the ascending list that settleScroll and scrollShowing search, so both need its result
 * for the grid on show. Only checkGrid changes an argument: it zeroes out-of-range teams or places
 * in the season it is given.
 */
#include "editing/grid_rules.h"

#include <algorithm>

#include "season/season_file.h"

namespace editor {

using season::Int;
using season::kCapacity;

int columnCount(Int etap_count)
{
    // 5 stages still give 16 columns, 17 give 17, and 20 are held to 18.
    return std::clamp<int>(etap_count, kMinColumns, kMaxColumns);
}

int gridRows(Int pil_count)
{
    return std::clamp<int>(pil_count, 0, kCapacity);
}

std::vector<int> scrollStops(int pilots)
{
    // The classified row follows the last pilot as row u. With 25 pilots u is 26 and the row spans
    // 478 to 497 in the canvas; 497 + 2 just meets the limit of 499, so the grid does not scroll.
    // One more pilot makes it scroll.
    const int u = gridRows(static_cast<Int>(pilots)) + 1;
    const int classifiedTop = classifiedRowTop(u) - kGridTop;
    const int classifiedBottom = classifiedTop + kRowPitch;
    // Two pixels below the classified row, as when it fits.
    if (classifiedBottom + 2 <= 530 - kGridTop) return {0};
    const int view = scrolledViewHeight();
    std::vector<int> stops;
    // For 26 pilots the classified row spans 497 to 516 and the view is 494 high. Position 0 is
    // kept (494 <= 497), 19 is skipped because its bottom, 513, would cut the row, and 38 ends the
    // list (532 >= 516), giving {0, 38}.
    for (int at = 0;; at += kRowPitch) {
        const int bottom = at + view;
        if (bottom >= classifiedBottom) {
            stops.push_back(at);
            return stops;
        }
        if (bottom <= classifiedTop) stops.push_back(at);
    }
}

int settleScroll(const std::vector<int>& stops, int value, int previous)
{
    if (stops.empty()) return 0;
    const auto above = std::lower_bound(stops.begin(), stops.end(), value);
    if (above != stops.end() && *above == value) return value;
    // Beyond either end of the list, up and down are the same end stop, which holds the result
    // within the list.
    const int up = above == stops.begin() ? stops.front() : *(above - 1);
    const int down = above == stops.end() ? stops.back() : *above;
    if (value > previous) return down;
    if (value < previous) return up;
    // With no direction to follow, the nearer stop wins and a tie goes up: 19 between 0 and 38
    // gives 0.
    return value - up <= down - value ? up : down;
}

int scrollShowing(const std::vector<int>& stops, int current, int top, int bottom)
{
    if (stops.empty()) return 0;
    const int view = scrolledViewHeight();
    // current need not be a stop, so it is settled before testing what the view shows from there.
    const int at = settleScroll(stops, current, current);
    if (top >= at && bottom <= at + view) return at;
    if (top < at) {
        // The last stop at or above the row's top.
        const auto it = std::upper_bound(stops.begin(), stops.end(), top);
        return it == stops.begin() ? stops.front() : *(it - 1);
    }
    // The first stop far enough down to reveal the row's bottom. With stops {0, 38}, a bottom of
    // 516 needs at least 516 - 494 = 22, so 38 is chosen.
    const auto it = std::lower_bound(stops.begin(), stops.end(), bottom - view);
    return it == stops.end() ? stops.back() : *it;
}

QString teamLegend(const season::Season& s)
{
    QString tip = QStringLiteral(
        " Команды, за которые выступали пилоты на каждом Гран-При (0 - не участвовал, ");
    const int teams = std::min<int>(s.com_count, kCapacity);
    for (int n = 1; n <= teams; ++n)
        tip += QString::number(n) + QStringLiteral(" - ") + s.com_name[n] + QStringLiteral(", ");
    // Drops the last ", ". With no teams this is the one ending the opening text, so the bracket
    // still closes properly.
    tip.chop(2);
    tip += QStringLiteral(") ");
    return tip;
}

QString nameProblem(const QString& name)
{
    if (name.size() <= season::kMaxNameLength) return {};
    return QStringLiteral("Имя пилота слишком длинное: ") + QString::number(name.size()) +
           QStringLiteral(" знаков, а в имени может быть не больше ") +
           QString::number(season::kMaxNameLength) + QStringLiteral(".");
}

QString wrappedLegend(const QString& legend, const std::function<int(const QString&)>& textWidth,
                      int width)
{
    QString out;
    qsizetype from = 0;
    const qsizetype n = legend.size();
    while (from < n) {
        // The longest run from `from` that fits; at least one character.
        qsizetype fits = from + 1;
        // Binary search: beyond is a length known not to fit, or one past the end. It relies on
        // longer text never measuring narrower.
        qsizetype beyond = n + 1;
        while (beyond - fits > 1) {
            const qsizetype mid = fits + (beyond - fits) / 2;
            if (textWidth(legend.mid(from, mid - from)) <= width)
                fits = mid;
            else
                beyond = mid;
        }
        qsizetype end = fits;
        if (end < n) {
            // Text remains, so the line backs up to a separator, which stays at its end. If "1 -
            // Aa, 2 " is what fits, the line becomes "1 - Aa, ". Each choice leaves end past from,
            // so the loop advances.
            const QStringView line = QStringView(legend).mid(from, end - from);
            const qsizetype entry = line.lastIndexOf(QStringLiteral(", "));
            const qsizetype blank = line.lastIndexOf(u' ');
            if (entry > 0 && entry + 2 <= line.size())
                end = from + entry + 2;
            else if (blank > 0)
                end = from + blank + 1;
        }
        if (!out.isEmpty()) out += u'\n';
        out += legend.mid(from, end - from);
        from = end;
    }
    return out;
}

std::optional<Int> wholeNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    // Blank text and a lone sign both stop here.
    if (i == t.size()) return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < u'0' || t[j] > u'9') return std::nullopt;
    }
    bool ok = false;
    // The characters are already checked, so this fails on range: "32767" passes and "32768" does
    // not.
    const short value = t.toShort(&ok);
    if (!ok) return std::nullopt;
    return static_cast<Int>(value);
}

QStringList checkGrid(season::Season& s, bool teamsView, const ReadFlags& flags)
{
    QStringList found;
    const int pilots = std::min<int>(s.pil_count, kCapacity);
    const int stages = std::min<int>(s.etap_count, kCapacity);

    if (teamsView) {
        for (int p = 1; p <= pilots; ++p) {
            for (int e = 1; e <= stages; ++e) {
                Int& team = s.com_tabl[p][e];
                // 0 is valid and means no team. The overflow flag is tested as well because the
                // stored value alone may not show that the cell was out of range.
                if (flags.overflow[p][e] || team < 0 || team > s.com_count) {
                    found << QStringLiteral("У пилота ") + s.pil_name[p] +
                                 QStringLiteral(" неверно указана команда на Гран-при ") +
                                 s.etap_name[e] + u'.';
                    team = 0;
                }
            }
        }
    } else {
        for (int p = 1; p <= pilots; ++p) {
            for (int e = 1; e <= stages; ++e) {
                Int& place = s.rez_tabl[p][e];
                if (flags.overflow[p][e] || place < 0 || place > s.pil_count) {
                    found << QStringLiteral("У пилота ") + s.pil_name[p] +
                                 QStringLiteral(" неверно указан результат на Гран-при ") +
                                 s.etap_name[e] + u'.';
                    place = 0;
                }
            }
        }
        // Runs after the range pass, so places just reset to 0 are not also reported as shared.
        // Each pair is reported once: three pilots sharing a place give three messages. Shared
        // places are left as they are.
        for (int e = 1; e <= stages; ++e) {
            for (int j = 1; j <= pilots; ++j) {
                for (int k = j + 1; k <= pilots; ++k) {
                    if (s.rez_tabl[j][e] != 0 && s.rez_tabl[j][e] == s.rez_tabl[k][e]) {
                        found << QStringLiteral("У пилотов ") + s.pil_name[j] +
                                     QStringLiteral(" и ") + s.pil_name[k] +
                                     QStringLiteral(" совпадают результаты на Гран-при ") +
                                     s.etap_name[e] + u'.';
                    }
                }
            }
        }
    }

    for (int e = 1; e <= stages; ++e) {
        const Int klass = s.etap_klass[e];
        // Reported only; the stored count is not changed here.
        if (flags.klassUnreadable[e] || klass < 0 || klass > s.pil_count) {
            found << QStringLiteral("В Гран-при ") + s.etap_name[e] +
                         QStringLiteral(" неверно указано число классифицированных пилотов.");
        }
    }
    return found;
}

}  // namespace editor
