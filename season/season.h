#pragma once

// The one season record of the program: the season as kept in the season
// file, the standings derived from it for the chosen stage, and the state
// that ties the two windows together.
//
// Data flows one way: the season file is read into this record
// (season_file.h), the engine computes totals and orders into it
// (engine/standings.h), and the standings window and the results editor
// show and edit it. The program owns exactly one instance and hands it to
// the windows by reference.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace season {

// Every list holds at most this many entries; index 0 is never used.
inline constexpr int kCapacity = 30;

using Int = std::int16_t;
template <typename T>
using List = std::array<T, kCapacity + 1>;
using Matrix = std::array<List<Int>, kCapacity + 1>;  // [pilot][stage]

// What a season file held when a record last read or saved it, so that a
// save can tell whether someone else has written the file since.
struct FileStamp {
    QString path;  // empty: this record has not read or saved any file
    qint64 size = 0;
    std::size_t hash = 0;

    bool operator==(const FileStamp&) const = default;
};

inline const QString kDefaultSuffix = QStringLiteral("\\2003.txt");
inline const QString kOtherSuffix = QStringLiteral("\\2002.txt");

// What the standings board shows.
enum class BoardMode { Pilots, Teams };

// What the results editor's grid shows: places or team numbers.
enum class GridMode { Places, Teams };

struct Season {
    // Season records, stored in the season file.
    Int etap_count = 0;
    List<QString> etap_name{};
    List<QString> etap_short{};
    List<Int> etap_klass{};
    Int com_count = 0;
    List<QString> com_name{};
    Int pil_count = 0;
    List<QString> pil_name{};
    Matrix rez_tabl{};  // place of pilot p at stage e, 0 = did not take part
    Matrix com_tabl{};  // team of pilot p at stage e, 0 = none

    // Derived for the stage posle_etapa; never saved.
    List<Int> pil_new{};
    List<Int> pil_old{};
    List<Int> com_new{};
    List<Int> com_old{};
    List<Int> pil_order_new{};
    List<Int> pil_order_old{};
    List<Int> com_order_new{};
    List<Int> com_order_old{};

    // Session state.
    QString sezon_file;
    Int posle_etapa = 0;
    BoardMode board_mode = BoardMode::Pilots;
    GridMode grid_mode = GridMode::Places;
    bool board_empty = true;  // no board built since start-up or the editor
    Int rename_index = 0;
    bool grid_changed = false;  // the grid holds edits not yet saved

    // The season file as this record last saw it (season_file.h).
    FileStamp file_stamp;
};

}  // namespace season
