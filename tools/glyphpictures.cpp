// SPDX-License-Identifier: MIT
// Draws the preview's glyph pictures, Normal.bmp (8 x 12 cells) and Wide.bmp (16 x 12), from the
// dot-matrix font below: one cell per single-byte code from the space (32) up to 255, left to right.
// Every pixel is one lamp of the sign: lit dots are amber, dark ones a dim brown, so the preview
// looks like a panel of lamps rather than printed text.
//
// Usage: glyphpictures OUTDIR
//
// Plain C++ without Qt, so that running it during the build needs no libraries at hand.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns text patterns of dots into two bitmap strips and writes them to the folder given on the
// command line. Data flows one way: parseRows checks a pattern, body and composed lay it into a
// Cell of lit and dark dots, buildCells gathers the cells in code order, and bitmap encodes them
// as bytes for main to write. Both pictures come from the same cells, the wide one by repeating
// columns. A malformed pattern at any stage yields nullopt, which travels up and ends the run with
// status 1 before a file is written.
constexpr int CellWidth = 8;
constexpr int CellHeight = 12;
constexpr int FirstCode = 32;
constexpr int LastCode = 255;
constexpr int GlyphColumns = 5;
// With five dots starting at column 1, columns 1 to 5 can be lit; column 0 and columns 6 and 7
// stay dark and separate neighbouring characters. place does not check columns, so GlyphLeft +
// GlyphColumns must not exceed CellWidth.
constexpr int GlyphLeft = 1; // column of the cell where the 5-dot pattern starts
constexpr int BodyTop = 3;   // cell row of the pattern's first row; rows 0..2 hold accents
// BodyTop + MaxRows is 3 + 9 = 12, exactly CellHeight. Raising either one alone would push the
// last descender row out of the cell.
constexpr int MaxRows = 9;   // 7 rows of body, 2 of descender

// Held in red, green, blue order; bitmap reverses it when writing, since the file format stores
// blue first.
struct Colour {
    uint8_t r, g, b;
};
constexpr Colour Lit{255, 176, 0};
constexpr Colour Dark{46, 26, 0};

// A pattern is rows of five dots separated by blanks, '#' lit; 7 rows, or 9 with a descender.
struct Glyph {
    // The character's code in the strip, also used to find the base of a composed letter.
    // patternOf returns the first match, so a second entry with the same code would have no
    // effect.
    int code;
    const char *rows;
};

// Drawn for codes found in neither Font nor Letters: 0x7F, 0x81, 0x8D, 0x8F, 0x90 and 0x9D. They
// still need a cell, because each character's place in the strip follows from its code.
constexpr const char *Box = "##### #...# #...# #...# #...# #...# #####";

// Printable ASCII and the symbols of the upper half that are not a letter with a mark.
constexpr Glyph Font[] = {
    {' ', "..... ..... ..... ..... ..... ..... ....."},
    {'!', "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.."},
    {'"', ".#.#. .#.#. ..... ..... ..... ..... ....."},
    {'#', ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."},
    {'$', "..#.. .#### #.#.. .###. ..#.# ####. ..#.."},
    {'%', "##... ##..# ...#. ..#.. .#... #..## ...##"},
    {'&', ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"},
    {'\'', "..#.. ..#.. .#... ..... ..... ..... ....."},
    {'(', "...#. ..#.. .#... .#... .#... ..#.. ...#."},
    {')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#..."},
    {'*', "..... ..#.. #.#.# .###. #.#.# ..#.. ....."},
    {'+', "..... ..#.. ..#.. ##### ..#.. ..#.. ....."},
    {',', "..... ..... ..... ..... ..... .##.. .##.. ..#.. .#..."},
    {'-', "..... ..... ..... .###. ..... ..... ....."},
    {'.', "..... ..... ..... ..... ..... .##.. .##.."},
    {'/', "..... ....# ...#. ..#.. .#... #.... ....."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."},
    {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"},
    {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."},
    {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."},
    {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."},
    {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {':', "..... .##.. .##.. ..... .##.. .##.. ....."},
    {';', "..... .##.. .##.. ..... .##.. .##.. ..#.. .#... ....."},
    {'<', "...#. ..#.. .#... #.... .#... ..#.. ...#."},
    {'=', "..... ..... ##### ..... ##### ..... ....."},
    {'>', ".#... ..#.. ...#. ....# ...#. ..#.. .#..."},
    {'?', ".###. #...# ....# ...#. ..#.. ..... ..#.."},
    {'@', ".###. #...# ....# .##.# #.#.# #.#.# .###."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"},
    {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."},
    {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"},
    {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"},
    {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"},
    {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
    {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."},
    {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"},
    {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."},
    {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."},
    {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."},
    {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."},
    {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
    {'[', ".###. .#... .#... .#... .#... .#... .###."},
    {'\\', "..... #.... .#... ..#.. ...#. ....# ....."},
    {']', ".###. ...#. ...#. ...#. ...#. ...#. .###."},
    {'^', "..#.. .#.#. #...# ..... ..... ..... ....."},
    {'_', "..... ..... ..... ..... ..... ..... #####"},
    {'`', ".#... ..#.. ...#. ..... ..... ..... ....."},
    {'a', "..... ..... .###. ....# .#### #...# .####"},
    {'b', "#.... #.... #.##. ##..# #...# #...# ####."},
    {'c', "..... ..... .###. #.... #.... #...# .###."},
    {'d', "....# ....# .##.# #..## #...# #...# .####"},
    {'e', "..... ..... .###. #...# ##### #.... .###."},
    {'f', "..##. .#..# .#... ###.. .#... .#... .#..."},
    {'g', "..... ..... .#### #...# #...# .#### ....# #...# .###."},
    {'h', "#.... #.... #.##. ##..# #...# #...# #...#"},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###."},
    {'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#"},
    {'n', "..... ..... #.##. ##..# #...# #...# #...#"},
    {'o', "..... ..... .###. #...# #...# #...# .###."},
    {'p', "..... ..... ####. #...# #...# ####. #.... #.... #...."},
    {'q', "..... ..... .#### #...# #...# .#### ....# ....# ....#"},
    {'r', "..... ..... #.##. ##..# #.... #.... #...."},
    {'s', "..... ..... .###. #.... .###. ....# ####."},
    {'t', ".#... .#... ###.. .#... .#... .#..# ..##."},
    {'u', "..... ..... #...# #...# #...# #..## .##.#"},
    {'v', "..... ..... #...# #...# #...# .#.#. ..#.."},
    {'w', "..... ..... #...# #...# #.#.# #.#.# .#.#."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...#"},
    {'y', "..... ..... #...# #...# #...# .#### ....# #...# .###."},
    {'z', "..... ..... ##### ...#. ..#.. .#... #####"},
    {'{', "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#."},
    {'|', "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'}', ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#..."},
    {'~', "..... ..... .#... #.#.# ...#. ..... ....."},
    // Windows-1252 0x80 .. 0x9F
    {0x80, "..##. .#..# ####. .#... ####. .#..# ..##."},
    {0x82, "..... ..... ..... ..... ..... .##.. .##.. ..#.. .#..."},
    {0x83, "...## ..#.. ..#.. .###. ..#.. ..#.. ..#.. ..#.. ##..."},
    {0x84, "..... ..... ..... ..... ..... ##.## ##.## .#..# #..#."},
    {0x85, "..... ..... ..... ..... ..... ..... #.#.#"},
    {0x86, "..#.. ..#.. ##### ..#.. ..#.. ..#.. ..#.."},
    {0x87, "..#.. ##### ..#.. ..#.. ..#.. ##### ..#.."},
    {0x88, "..#.. .#.#. ..... ..... ..... ..... ....."},
    {0x89, "##... ##..# ...#. ..#.. .#... #.#.# ..#.#"},
    {0x8B, "..... ...#. ..#.. .#... ..#.. ...#. ....."},
    {0x8C, ".#### #.#.. #.#.. #.### #.#.. #.#.. .####"},
    {0x91, "...#. ..#.. ..##. ..... ..... ..... ....."},
    {0x92, "..##. ...#. ..#.. ..... ..... ..... ....."},
    {0x93, ".#..# #..#. ##.## ..... ..... ..... ....."},
    {0x94, "##.## .#..# #..#. ..... ..... ..... ....."},
    {0x95, "..... ..... .###. .###. .###. ..... ....."},
    {0x96, "..... ..... ..... ####. ..... ..... ....."},
    {0x97, "..... ..... ..... ##### ..... ..... ....."},
    {0x98, ".#..# #.##. ..... ..... ..... ..... ....."},
    {0x99, "###.# .#.## .#.#. ..... ..... ..... ....."},
    {0x9B, "..... .#... ..#.. ...#. ..#.. .#... ....."},
    {0x9C, "..... ..... .#.#. #.#.# #.### #.#.. .#.##"},
    // Latin-1 symbols
    {0xA0, "..... ..... ..... ..... ..... ..... ....."},
    {0xA1, "..#.. ..... ..#.. ..#.. ..#.. ..#.. ..#.."},
    {0xA2, "..#.. .###. #.#.. #.#.. #.#.# .###. ..#.."},
    {0xA3, "..##. .#..# .#... ###.. .#... .#..# #.##."},
    {0xA4, "..... #...# .###. .#.#. .###. #...# ....."},
    {0xA5, "#...# .#.#. ..#.. ##### ..#.. ##### ..#.."},
    {0xA6, "..#.. ..#.. ..#.. ..... ..#.. ..#.. ..#.."},
    {0xA7, ".###. #.... .##.. .#.#. ..##. ....# .###."},
    {0xA8, ".#.#. ..... ..... ..... ..... ..... ....."},
    {0xA9, ".###. #...# #.#.# ##..# #.#.# #...# .###."},
    {0xAA, ".###. ...#. .###. #..#. .###. ..... #####"},
    {0xAB, "..... ..#.# .#.#. #.#.. .#.#. ..#.# ....."},
    {0xAC, "..... ..... ##### ....# ....# ..... ....."},
    {0xAD, "..... ..... ..... .###. ..... ..... ....."},
    {0xAE, ".###. #...# ###.# ##.## ###.# #...# .###."},
    {0xAF, "##### ..... ..... ..... ..... ..... ....."},
    {0xB0, ".##.. #..#. #..#. .##.. ..... ..... ....."},
    {0xB1, "..#.. ..#.. ##### ..#.. ..#.. ..... #####"},
    {0xB2, ".##.. #..#. ..#.. .#... ####. ..... ....."},
    {0xB3, "###.. ...#. .##.. ...#. ###.. ..... ....."},
    {0xB4, "...#. ..#.. ..... ..... ..... ..... ....."},
    {0xB5, "..... ..... #...# #...# #...# #..## ###.# #.... #...."},
    {0xB6, ".#### #.#.# #.#.# .##.# ..#.# ..#.# ..#.#"},
    {0xB7, "..... ..... ..... ..#.. ..... ..... ....."},
    {0xB8, "..... ..... ..... ..... ..... ..... ..... ..#.. .##.."},
    {0xB9, ".#... ##... .#... .#... ###.. ..... ....."},
    {0xBA, ".###. #...# #...# .###. ..... ##### ....."},
    {0xBB, "..... #.#.. .#.#. ..#.# .#.#. #.#.. ....."},
    {0xBC, "#...# #..#. #.#.. .#.#. #.##. ..### ...#."},
    {0xBD, "#...# #..#. #.#.. .#.## #...# ...#. ..###"},
    {0xBE, "##..# .#.#. ###.. .#.#. #.##. ..### ...#."},
    {0xBF, "..#.. ..... ..#.. .#... #.... #...# .###."},
    {0xC6, ".#### #.#.. #.#.. ##### #.#.. #.#.. #.###"},
    {0xD0, "###.. #..#. #...# ###.# #...# #..#. ###.."},
    {0xD7, "..... #...# .#.#. ..#.. .#.#. #...# ....."},
    {0xD8, ".###. #..## #.#.# #.#.# #.#.# ##..# .###."},
    {0xDE, "#.... ####. #...# #...# ####. #.... #...."},
    {0xDF, ".##.. #..#. #..#. #.##. #...# #...# #.##."},
    {0xE6, "..... ..... ##.#. ..#.# .#### #.#.. .####"},
    {0xF0, ".#.#. ..#.. .#.#. ....# .#### #...# .###."},
    {0xF7, "..... ..#.. ..... ##### ..... ..#.. ....."},
    {0xF8, "..... ..... .###. #..## #.#.# ##..# .###."},
    {0xFE, "#.... #.... ####. #...# #...# #...# ####. #.... #...."},
};

// Marks set above a base letter (below for the cedilla), with one dark row between them.
enum Mark { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Caron, Cedilla };
// Indexed by Mark, so the order here must match the enum. The number of rows is the mark's height,
// which composed uses to place it: one for the diaeresis, three for the ring, two for the others.
constexpr const char *MarkRows[] = {
    ".#... ..#..",       // grave
    "...#. ..#..",       // acute
    "..#.. .#.#.",       // circumflex
    ".#..# #.##.",       // tilde
    ".#.#.",             // diaeresis
    "..#.. .#.#. ..#..", // ring, which sits on the letter
    ".#.#. ..#..",       // caron
    "..#.. .##..",       // cedilla
};

// A recipe for one accented letter. The base is looked up with patternOf, which does not search
// Letters, so it must be a code in Font or DotlessI; a composed letter cannot serve as the base of
// another.
struct Composed {
    int code;
    int base;
    Mark mark;
};

// Letters of the upper half made of a base letter and a mark; 0x131 stands for a dotless i.
constexpr int DotlessI = 0x131;
// Codes here must not also appear in Font, because buildCells tries Font first and would ignore
// the entry.
constexpr Composed Letters[] = {
    {0x8A, 'S', Caron},          {0x8E, 'Z', Caron},      {0x9A, 's', Caron},
    {0x9E, 'z', Caron},          {0x9F, 'Y', Diaeresis},  {0xC0, 'A', Grave},
    {0xC1, 'A', Acute},          {0xC2, 'A', Circumflex}, {0xC3, 'A', Tilde},
    {0xC4, 'A', Diaeresis},      {0xC5, 'A', Ring},       {0xC7, 'C', Cedilla},
    {0xC8, 'E', Grave},          {0xC9, 'E', Acute},      {0xCA, 'E', Circumflex},
    {0xCB, 'E', Diaeresis},      {0xCC, 'I', Grave},      {0xCD, 'I', Acute},
    {0xCE, 'I', Circumflex},     {0xCF, 'I', Diaeresis},  {0xD1, 'N', Tilde},
    {0xD2, 'O', Grave},          {0xD3, 'O', Acute},      {0xD4, 'O', Circumflex},
    {0xD5, 'O', Tilde},          {0xD6, 'O', Diaeresis},  {0xD9, 'U', Grave},
    {0xDA, 'U', Acute},          {0xDB, 'U', Circumflex}, {0xDC, 'U', Diaeresis},
    {0xDD, 'Y', Acute},          {0xE0, 'a', Grave},      {0xE1, 'a', Acute},
    {0xE2, 'a', Circumflex},     {0xE3, 'a', Tilde},      {0xE4, 'a', Diaeresis},
    {0xE5, 'a', Ring},           {0xE7, 'c', Cedilla},    {0xE8, 'e', Grave},
    {0xE9, 'e', Acute},          {0xEA, 'e', Circumflex}, {0xEB, 'e', Diaeresis},
    {0xEC, DotlessI, Grave},     {0xED, DotlessI, Acute}, {0xEE, DotlessI, Circumflex},
    {0xEF, DotlessI, Diaeresis}, {0xF1, 'n', Tilde},      {0xF2, 'o', Grave},
    {0xF3, 'o', Acute},          {0xF4, 'o', Circumflex}, {0xF5, 'o', Tilde},
    {0xF6, 'o', Diaeresis},      {0xF9, 'u', Grave},      {0xFA, 'u', Acute},
    {0xFB, 'u', Circumflex},     {0xFC, 'u', Diaeresis},  {0xFD, 'y', Acute},
    {0xFF, 'y', Diaeresis},
};

// The pattern of 'i' without its dot. The dot would count as the letter's top at cell row 3 and
// push the accent above it; without it the top is row 5, and a two-row accent lands on rows 2 and
// 3, where the dot would have been.
constexpr const char *DotlessIRows = "..... ..... .##.. ..#.. ..#.. ..#.. .###.";

// Lit dots of one cell, row by row.
using Cell = std::array<std::array<bool, CellWidth>, CellHeight>;

// Parses a pattern of 5-dot rows; nullopt (with a message) when it is malformed.
std::optional<std::vector<std::string>> parseRows(const char *text, int code)
{
    std::vector<std::string> rows;
    std::string row;
    // The loop has no end condition because the terminating zero is handled like a blank: it
    // closes the last row and only then breaks.
    for (const char *p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            // This also catches stray blanks: two in a row, or one at the end, produce an empty
            // row of width 0, which is refused.
            if (row.size() != GlyphColumns) {
                std::fprintf(stderr, "glyphpictures: code %d: a row is not %d dots wide\n", code,
                             GlyphColumns);
                return std::nullopt;
            }
            rows.push_back(row);
            row.clear();
            if (*p == '\0')
                break;
        } else if (*p == '#' || *p == '.') {
            row += *p;
        } else {
            std::fprintf(stderr, "glyphpictures: code %d: unexpected character '%c'\n", code, *p);
            return std::nullopt;
        }
    }
    return rows;
}

// Lights the dots of rows in the cell, starting at cell row top. It only adds dots and never
// clears any, so a mark can be laid over a letter already there. When a row falls outside the cell
// it returns false, with the rows before it already drawn; the caller should then discard the
// cell.
bool place(Cell &cell, const std::vector<std::string> &rows, int top)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = top + int(r);
        if (y < 0 || y >= CellHeight)
            return false;
        for (int c = 0; c < GlyphColumns; ++c)
            if (rows[r][size_t(c)] == '#')
                cell[size_t(y)][size_t(GlyphLeft + c)] = true;
    }
    return true;
}

// Builds the cell of a plain pattern. The code only serves the error messages, which is why
// composed passes the accented letter's code rather than that of its base.
std::optional<Cell> body(const char *text, int code)
{
    const auto rows = parseRows(text, code);
    if (!rows)
        return std::nullopt;
    // Only full glyphs are held to these two heights. Marks have one to three rows, so composed
    // sends them through parseRows directly.
    if (rows->size() != 7 && rows->size() != MaxRows) {
        std::fprintf(stderr, "glyphpictures: code %d: %zu rows, expected 7 or %d\n", code, rows->size(),
                     MaxRows);
        return std::nullopt;
    }
    Cell cell{};
    // The result can be ignored: at most nine rows from row 3 end at row 11, the last of the cell.
    place(cell, *rows, BodyTop);
    return cell;
}

// Returns null when the code has no pattern of its own, which buildCells takes as the sign to try
// a composed letter or the box. DotlessI is answered separately because it lies beyond 255 and has
// no entry in Font.
const char *patternOf(int code)
{
    if (code == DotlessI)
        return DotlessIRows;
    for (const Glyph &g : Font)
        if (g.code == code)
            return g.rows;
    return nullptr;
}

// Draws the base letter, measures which cell rows it really lights, and places the mark relative
// to those. For 0xC9, 'E' lights rows 3 to 9 and the acute is two rows high, so it starts at 3 - 1
// - 2 = 0, fills rows 0 and 1, and leaves row 2 dark. For 0xE9 the lower 'e' starts at row 5, so
// the same mark moves down to rows 2 and 3.
std::optional<Cell> composed(const Composed &letter)
{
    const char *pattern = patternOf(letter.base);
    if (!pattern)
        return std::nullopt;
    auto cell = body(pattern, letter.code);
    const auto mark = parseRows(MarkRows[letter.mark], letter.code);
    if (!cell || !mark)
        return std::nullopt;
    // Starting from impossible values lets the first lit dot set both limits.
    int top = CellHeight, bottom = -1;
    for (int y = 0; y < CellHeight; ++y)
        for (bool dot : (*cell)[size_t(y)])
            if (dot) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int height = int(mark->size());
    // The cedilla goes directly under the lowest lit row: 'c' ends at row 9, so its two rows take
    // 10 and 11, the last ones available. The ring touches the letter with no dark row between,
    // since three rows above a capital starting at row 3 leave no room for one.
    int markTop = 0;
    if (letter.mark == Cedilla)
        markTop = bottom + 1;
    else if (letter.mark == Ring)
        markTop = top - height;
    else
        markTop = top - 1 - height;
    // A mark too tall gives a negative start: three rows plus the gap above a capital would begin
    // at 3 - 1 - 3 = -1, and place refuses that.
    if (!place(*cell, *mark, markTop)) {
        std::fprintf(stderr, "glyphpictures: code %d: the mark does not fit in the cell\n", letter.code);
        return std::nullopt;
    }
    return cell;
}

// Every code of the strip: a font pattern, a composed letter, or a box for codes without a glyph.
std::optional<std::vector<Cell>> buildCells()
{
    std::vector<Cell> cells;
    // The position in the result is code - FirstCode, so every code must add exactly one cell, in
    // rising order. The range 32 to 255 gives 224 cells.
    for (int code = FirstCode; code <= LastCode; ++code) {
        std::optional<Cell> cell;
        if (const char *pattern = patternOf(code))
            cell = body(pattern, code);
        else {
            const Composed *letter = nullptr;
            for (const Composed &l : Letters)
                if (l.code == code)
                    letter = &l;
            cell = letter ? composed(*letter) : body(Box, code);
        }
        // One bad glyph fails the whole strip, as skipping it would shift every later character by
        // a cell.
        if (!cell)
            return std::nullopt;
        cells.push_back(*cell);
    }
    return cells;
}

// Appends the low byte first, as the bitmap format demands, whatever the byte order of the
// machine: 3780 is 0x0EC4 and is written as C4 0E.
void put16(std::string &out, unsigned v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Low half first, so 3780 becomes C4 0E 00 00.
void put32(std::string &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The strip as an uncompressed 24-bit bitmap file, rows from the bottom up.
std::string bitmap(const std::vector<Cell> &cells, int stretch)
{
    // Stretching applies to columns only; both pictures stay 12 pixels high. With 224 cells the
    // strip is 1792 pixels wide at stretch 1 and 3584 at stretch 2.
    const int cellWidth = CellWidth * stretch;
    const int width = int(cells.size()) * cellWidth;
    // Bitmap rows must fill whole groups of four bytes, so the length is rounded up: five pixels
    // take 15 bytes and become 16. At 1792 pixels the 5376 bytes are already a multiple of four.
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * CellHeight;
    // The file header of 14 bytes and the info header of 40; the pixels follow at offset 54. The
    // fields below must add up to exactly this, in this order.
    constexpr uint32_t headerBytes = 14 + 40;
    constexpr uint32_t pixelsPerMetre = 3780; // 96 dots per inch

    std::string out;
    out += "BM";
    // Size of the whole file: at stretch 1 that is 54 + 5376 * 12 = 64566 bytes.
    put32(out, headerBytes + imageBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);
    put32(out, uint32_t(width));
    // A positive height tells readers that the bottom row comes first, which is why the loop below
    // counts y down.
    put32(out, CellHeight);
    put16(out, 1);  // planes
    put16(out, 24); // bits per pixel
    put32(out, 0);  // no compression
    put32(out, imageBytes);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    // Both colour counts are zero, as 24-bit pixels carry their own colour and no palette follows
    // the header.
    put32(out, 0);
    put32(out, 0);
    for (int y = CellHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // Dividing by cellWidth picks the cell, and the remainder divided by stretch picks its
            // column. At stretch 2, x = 20 falls in cell 1 with remainder 4, hence column 2; x =
            // 21 gives the same column, which doubles each dot's width.
            const Colour c =
                cells[size_t(x / cellWidth)][size_t(y)][size_t(x % cellWidth / stretch)] ? Lit : Dark;
            row += char(c.b);
            row += char(c.g);
            row += char(c.r);
        }
        // Pads the row with zeros to the rounded length.
        row.resize(rowBytes, '\0');
        out += row;
    }
    return out;
}

} // namespace

// Exits with 0 once both pictures are written, 2 for wrong usage and 1 for any other failure, so a
// build step can stop on it.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphpictures OUTDIR\n");
        return 2;
    }
    // Built before the folder is touched, so a broken pattern leaves existing pictures as they
    // were.
    const auto cells = buildCells();
    if (!cells)
        return 1;
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    // With the error_code argument, failure is reported through error instead of an exception. A
    // folder that already exists is not an error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "glyphpictures: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const struct {
        const char *name;
        int stretch;
    } outputs[] = {{"Normal.bmp", 1}, {"Wide.bmp", 2}};
    for (const auto &out : outputs) {
        const std::filesystem::path path = dir / out.name;
        const std::string bytes = bitmap(*cells, out.stretch);
        // Binary mode matters on Windows, where text mode would expand each 0x0A byte into two and
        // shift all the pixels after it.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing first flushes the buffered bytes, so a disk that fills up at the last moment
        // still shows in the check below; the destructor would close without reporting it.
        file.close();
        if (!file) {
            std::fprintf(stderr, "glyphpictures: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
