/*
 * Checks levels against the game's rules and collects what is broken as a list of faults, so one
 * run can report several problems. A level's text lists are read into cell sets first, and the
 * geometry rules then work on those sets with bit operations. A list that can't be read becomes an
 * empty optional, and the checks that need it are skipped. The whole-file check runs the per-level
 * rules, then the search for a second arrangement on levels without faults, and compares each
 * readable level with those before it.
 */
#include "game/board/levelfile/LevelRules.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "game/board/levelfile/Tiling.h"

namespace tessavel {
namespace {

using grid::CellSet;

std::string quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The cells of a set written as a list, for messages.
std::string listOf(CellSet set) {
    // Cells come out in ascending order whatever order the level text had, so a set read from
    // "3,1" is written "1,3".
    std::string out;
    for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell) {
        if (!grid::contains(set, cell)) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(cell);
    }
    return out;
}

// Why a part is not a plain cell number; empty when it is one.
std::string partProblem(std::string_view part) {
    // This test has to come first: `all_of` is true for an empty range, so an empty part would
    // pass as digits. `readCells` compares the result with this exact word, so the two must change
    // together.
    if (part.empty()) return "empty";
    const bool digits = std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits) return quote(part) + " is not a decimal cell number";
    if (!parseCellNumber(part)) return quote(part) + " is outside 1 to 42";
    return {};
}

// Reads one ","-separated list into a set, reporting bad parts and cells listed twice. Returns nothing when a
// part is not a cell number. `seen` collects the cells across lists that must not share any (the pieces).
std::optional<CellSet> readCells(std::string_view text, std::string_view owner, const LevelFault& at, CellSet& seen,
                                 const char* repeatMessage, std::vector<LevelFault>& faults) {
    CellSet cells = 0;
    bool readable = true;
    // However many empty parts a list has, they give one fault, while each still makes the list
    // unreadable.
    bool reportedEmpty = false;
    for (std::string_view part : splitList(text, ',')) {
        const std::string problem = partProblem(part);
        if (problem == "empty") {
            if (!reportedEmpty) faults.push_back({at.quest, at.level, at.field, quote(owner) + " has an empty part"});
            reportedEmpty = true;
            readable = false;
            continue;
        }
        if (!problem.empty()) {
            faults.push_back({at.quest, at.level, at.field, problem});
            readable = false;
            continue;
        }
        // The dereference relies on `partProblem`, which returns no problem only for a part that
        // parses.
        const int cell = *parseCellNumber(part);
        // `seen` is updated only after the loop, so `cells` is needed to catch a repeat inside
        // this list. A repeat is a fault but leaves the list readable: "3,3" gives one fault and
        // the set of cell 3.
        if (grid::contains(seen, cell) || grid::contains(cells, cell))
            faults.push_back({at.quest, at.level, at.field, "cell " + quote(part) + repeatMessage});
        cells |= grid::bitOf(cell);
    }
    // Cells of an unreadable list are merged too, so later pieces are still compared with the ones
    // that did parse.
    seen |= cells;
    if (!readable) return std::nullopt;
    return cells;
}

// A shape with its pieces in a fixed order, so two levels that differ only in how their cells are written
// compare equal.
using LevelKey = std::tuple<CellSet, CellSet, std::vector<CellSet>>;

// Taken by value so that sorting leaves the caller's piece order alone. The piece lists "1,2-3"
// and "3-2,1" end up with the same key.
LevelKey keyOf(LevelShape shape) {
    std::sort(shape.pieces.begin(), shape.pieces.end());
    return {shape.board, shape.hurdles, std::move(shape.pieces)};
}

} // namespace

std::optional<LevelShape> shapeOf(const LevelTexts& texts) {
    LevelShape shape;
    // Repeated cells merge silently here, so "5,5" gives the same set as "5"; reporting them is
    // left to `checkLevel`.
    auto cellsOf = [](std::string_view text) -> std::optional<CellSet> {
        CellSet cells = 0;
        for (std::string_view part : splitList(text, ',')) {
            const auto cell = parseCellNumber(part);
            if (!cell) return std::nullopt;
            cells |= grid::bitOf(*cell);
        }
        return cells;
    };
    if (!texts.hurdles.empty()) {
        const auto hurdles = cellsOf(texts.hurdles);
        if (!hurdles) return std::nullopt;
        shape.hurdles = *hurdles;
    }
    const auto board = cellsOf(texts.board);
    if (!board) return std::nullopt;
    shape.board = *board;
    // Pieces keep their list order, which `checkArrangement` depends on when it compares
    // arrangements position by position.
    for (std::string_view piece : splitList(texts.pieces, '-')) {
        const auto cells = cellsOf(piece);
        if (!cells) return std::nullopt;
        shape.pieces.push_back(*cells);
    }
    return shape;
}

std::vector<LevelFault> checkLevel(int quest, int level, const LevelTexts& texts) {
    std::vector<LevelFault> faults;
    // These three carry only a position; `fault` and `readCells` copy it and add the message.
    const LevelFault hurdleField{quest, level, "Data[0]", ""};
    const LevelFault boardField{quest, level, "Data[1]", ""};
    const LevelFault pieceField{quest, level, "Data[2]", ""};
    auto fault = [&faults](const LevelFault& at, std::string message) {
        faults.push_back({at.quest, at.level, at.field, std::move(message)});
    };

    // The empty hurdle list is the one empty list the format allows: it means no hurdles.
    std::optional<CellSet> hurdles = CellSet{0};
    if (!texts.hurdles.empty()) {
        CellSet seen = 0;
        hurdles = readCells(texts.hurdles, texts.hurdles, hurdleField, seen, " is listed twice", faults);
    }

    std::optional<CellSet> board;
    if (texts.board.empty()) {
        fault(boardField, "the board list is empty; a level needs at least one board cell");
    } else {
        CellSet seen = 0;
        board = readCells(texts.board, texts.board, boardField, seen, " is listed twice", faults);
    }

    struct Piece {
        std::string_view text;
        std::optional<CellSet> cells;
    };
    std::vector<Piece> pieces;
    // Turns false when a piece is missing, empty or unreadable, and then holds back the coverage
    // check at the end.
    bool piecesReadable = true;
    if (texts.pieces.empty()) {
        fault(pieceField, "the piece list is empty; a level needs at least one piece");
        piecesReadable = false;
    } else {
        const auto parts = splitList(texts.pieces, '-');
        // Too many pieces is a fault of its own but doesn't stop the reading, so the surplus
        // pieces are checked as well.
        if (parts.size() > static_cast<std::size_t>(maxPiecesPerLevel))
            fault(pieceField, quote(texts.pieces) + " has " + std::to_string(parts.size()) + " pieces, at most " +
                                  std::to_string(maxPiecesPerLevel) + " fit the tray");
        // One set is shared by all pieces, unlike the fresh ones for hurdles and board. With
        // "1,2-2,3" the second piece finds cell 2 already taken.
        CellSet seen = 0;
        bool reportedEmpty = false;
        for (std::string_view part : parts) {
            if (part.empty()) {
                if (!reportedEmpty) fault(pieceField, quote(texts.pieces) + " has an empty piece");
                reportedEmpty = true;
                piecesReadable = false;
                continue;
            }
            auto cells = readCells(part, part, pieceField, seen, " is in more than one piece", faults);
            piecesReadable = piecesReadable && cells.has_value();
            pieces.push_back({part, cells});
        }
    }

    if (board && !grid::isEdgeConnected(*board))
        fault(boardField, "board " + quote(texts.board) + " is not edge-connected");
    if (board && hurdles && (*hurdles & ~*board))
        for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell)
            if (grid::contains(*hurdles & ~*board, cell))
                fault(hurdleField, "hurdle " + quote(std::to_string(cell)) + " is not a board cell");

    CellSet covered = 0;
    for (const Piece& piece : pieces) {
        if (!piece.cells) continue;
        const CellSet cells = *piece.cells;
        covered |= cells;
        if (!grid::isEdgeConnected(cells)) fault(pieceField, "piece " + quote(piece.text) + " is not edge-connected");
        // The limit applies to rows and columns separately, so five cells in a straight line fail
        // although they are few.
        const grid::Span span = grid::spanOf(cells);
        if (span.rows > maxPieceSpan || span.columns > maxPieceSpan)
            fault(pieceField, "piece " + quote(piece.text) + " is " + std::to_string(span.rows) + " x " +
                                  std::to_string(span.columns) + " cells (rows x columns), more than the " +
                                  std::to_string(maxPieceSpan) + " x " + std::to_string(maxPieceSpan) +
                                  " a tray place holds");
        if (board) {
            for (int cell = grid::firstCell; cell <= grid::lastCell; ++cell) {
                if (!grid::contains(cells, cell)) continue;
                if (!grid::contains(*board, cell))
                    fault(pieceField, "cell " + quote(std::to_string(cell)) + " of piece " + quote(piece.text) +
                                          " is not a board cell");
                else if (hurdles && grid::contains(*hurdles, cell))
                    fault(pieceField,
                          "cell " + quote(std::to_string(cell)) + " of piece " + quote(piece.text) + " is a hurdle");
            }
        }
    }
    // Uncovered cells are only known once every piece could be read.
    if (board && hurdles && piecesReadable) {
        // With board cells 1 to 6, a hurdle on 2 and pieces on 1, 3 and 4, this leaves 5 and 6,
        // reported together in one fault.
        const CellSet uncovered = *board & ~*hurdles & ~covered;
        if (uncovered != 0)
            fault(pieceField, std::string(grid::size(uncovered) == 1 ? "board cell " : "board cells ") +
                                  quote(listOf(uncovered)) + (grid::size(uncovered) == 1 ? " is" : " are") +
                                  " covered by no piece");
    }
    return faults;
}

std::optional<LevelFault> checkArrangement(int quest, int level, const LevelShape& shape) {
    // Two arrangements are enough: they differ from each other, so at least one isn't the level's
    // own, whichever the search finds first.
    const Arrangements found = findArrangements(shape.freeCells(), shape.pieces, 2, 2);
    for (const std::vector<CellSet>& arrangement : found.found) {
        // The comparison goes piece by piece, so a swap counts as different. For two single-cell
        // pieces "1-2", the other arrangement is reported as "2-1".
        if (arrangement == shape.pieces) continue;
        std::string pieces;
        for (CellSet piece : arrangement) pieces += (pieces.empty() ? "" : "-") + listOf(piece);
        return LevelFault{quest, level, "Data[2]", "the pieces have a second arrangement, " + quote(pieces)};
    }
    return std::nullopt;
}

std::vector<LevelFault> checkLevelFile(const LevelFileContents& contents) {
    std::vector<LevelFault> faults = contents.faults;
    // A refused file yields only the reader's faults; no level in it is examined.
    if (contents.refused) return faults;
    std::map<LevelKey, std::pair<int, int>> firstSeen;
    for (std::size_t q = 0; q < contents.quests.size(); ++q) {
        const auto& quest = contents.quests[q];
        for (std::size_t l = 0; l < quest.size(); ++l) {
            if (!quest[l]) continue;
            const int qi = static_cast<int>(q), li = static_cast<int>(l);
            auto levelFaults = checkLevel(qi, li, *quest[l]);
            faults.insert(faults.end(), levelFaults.begin(), levelFaults.end());
            // This can succeed for a level that broke rules, so such a level still takes part in
            // the duplicate check.
            const auto shape = shapeOf(*quest[l]);
            if (!shape) continue;
            // The search expects a shape that keeps the rules of `checkLevel`, so it runs only
            // when that found nothing.
            if (levelFaults.empty())
                if (auto second = checkArrangement(qi, li, *shape)) faults.push_back(std::move(*second));
            // `emplace` keeps the existing entry, so a third copy is reported against the first
            // occurrence, not the second.
            const auto [at, fresh] = firstSeen.emplace(keyOf(*shape), std::pair{qi, li});
            if (!fresh)
                faults.push_back({qi, li, "Data",
                                  "the same level as quest " + std::to_string(at->second.first) + " level " +
                                      std::to_string(at->second.second)});
        }
    }
    return faults;
}

std::vector<LevelFault> checkLevelSet(const LevelSet& levels) { return checkLevelFile(contentsOf(levels)); }

} // namespace tessavel
