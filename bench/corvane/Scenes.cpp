// Made things in front of the camera: a printed page on a desk, a shop shelf of packs, cans and
// price tags, and the printed face of a cardboard box. Text and the edges of packs side by side
// are what a reader most often takes for bars. Nothing here draws a barcode.
#include "CameraScenes.h"
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace bench {

namespace {

std::uint32_t Seed(std::mt19937& rng) { return static_cast<std::uint32_t>(rng()); }

// A surface of one tone with slow, faint mottling.
void Mottle(Plane& p, double tone, double depth, double scale, std::uint32_t seed)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.at(x, y) = static_cast<float>(tone * (1 + depth * FractalNoise(x / scale, y / scale, 3, seed)));
}

// Lines of words filling a column from (x0, y0), `width` wide, until `y1`; returns where it stopped.
double Paragraphs(Plane& p, std::mt19937& rng, double x0, double y0, double width, double y1, double scale, float ink)
{
    const double lineHeight = scale * Uniform(rng, 10, 13.5);
    const double charWidth = 6 * scale;
    double y = y0;
    while (y + lineHeight < y1) {
        for (int lines = Int(rng, 2, 9); lines > 0 && y + lineHeight < y1; --lines, y += lineHeight) {
            const double share = lines == 1 ? Uniform(rng, 0.2, 0.9) : Uniform(rng, 0.92, 1.0);  // a paragraph's last line is short
            DrawText(p, x0, y, scale, RandomWords(rng, static_cast<int>(width * share / charWidth)), ink);
        }
        y += lineHeight * Uniform(rng, 0.4, 1.2);
    }
    return y;
}

// A small table: ruled rows of a label and a number, as on a nutrition panel or an invoice.
double Table(Plane& p, std::mt19937& rng, double x0, double y0, double width, double scale, float ink)
{
    const double row = scale * Uniform(rng, 11, 15);
    double y = y0;
    FillRect(p, x0, y, x0 + width, y + std::max(2.0, scale * 1.5), ink);
    y += scale * 3;
    for (int rows = Int(rng, 4, 12); rows > 0; --rows, y += row) {
        DrawText(p, x0 + scale, y + scale * 2, scale, RandomWords(rng, Int(rng, 6, 20)), ink);
        const std::string number = std::to_string(Int(rng, 0, 999)) + (Int(rng, 0, 1) ? " g" : " %");
        DrawText(p, x0 + width - scale * 6 * static_cast<double>(number.size() + 1), y + scale * 2, scale, number, ink);
        FillRect(p, x0, y + row - 1, x0 + width, y + row, ink);
    }
    return y;
}

}  // namespace

// A page of text (headings, paragraphs in one or two columns, sometimes a table) lying a little
// askew on a desk.
Plane TextPage(int w, int h, std::mt19937& rng)
{
    Plane desk(w, h);
    Mottle(desk, Uniform(rng, 40, 140), 0.25, 120, Seed(rng));
    const double pageW = w * Uniform(rng, 0.7, 0.95), pageH = std::min(h * Uniform(rng, 0.8, 1.1), pageW * 1.41);
    Plane page(static_cast<int>(pageW), static_cast<int>(pageH));
    Mottle(page, Uniform(rng, 200, 245), 0.03, 200, Seed(rng));
    const float ink = static_cast<float>(Uniform(rng, 15, 70));
    const double margin = pageW * Uniform(rng, 0.05, 0.1);
    const double scale = Uniform(rng, 1.4, 3.2);
    double y = margin;
    const double heading = scale * Uniform(rng, 2, 3.5);
    DrawText(page, margin, y, heading, RandomWords(rng, static_cast<int>((pageW - 2 * margin) / (6 * heading) * 0.7)), ink, heading * 0.4);
    y += heading * 14;
    const int columns = Int(rng, 1, 2);
    const double gutter = pageW * 0.04, columnW = (pageW - 2 * margin - (columns - 1) * gutter) / columns;
    for (int col = 0; col < columns; ++col) {
        const double x0 = margin + col * (columnW + gutter);
        double cy = y;
        const double tableAt = Int(rng, 0, 2) == 0 ? Uniform(rng, 0.3, 0.6) : 2.0;  // a table in a third of the columns
        cy = Paragraphs(page, rng, x0, cy, columnW, y + (pageH - y - margin) * std::min(tableAt, 1.0), scale, ink);
        if (tableAt < 1) {
            cy = Table(page, rng, x0, cy + scale * 8, columnW, scale, ink);
            Paragraphs(page, rng, x0, cy + scale * 8, columnW, pageH - margin, scale, ink);
        }
    }
    // The page on the desk, turned a little about a point near the middle.
    const double turn = Uniform(rng, -0.15, 0.15), c = std::cos(turn), s = std::sin(turn);
    const double px = w / 2.0 + Uniform(rng, -0.1, 0.1) * w, py = h / 2.0 + Uniform(rng, -0.1, 0.1) * h;
    for (int y1 = 0; y1 < h; ++y1)
        for (int x1 = 0; x1 < w; ++x1) {
            const double u = c * (x1 - px) + s * (y1 - py) + pageW / 2, v = -s * (x1 - px) + c * (y1 - py) + pageH / 2;
            if (u >= 0 && v >= 0 && u < pageW - 1 && v < pageH - 1)
                desk.at(x1, y1) = page.Sample(static_cast<float>(u), static_cast<float>(v));
        }
    return desk;
}

namespace {

// One pack on a shelf: a box (flat, a band of colour, a brand word, a few lines) or a can or
// bottle (shaded round, with a label band).
void DrawPack(Plane& p, std::mt19937& rng, double x0, double y0, double x1, double y1, int look, std::uint32_t seed)
{
    std::mt19937 own(seed + static_cast<std::uint32_t>(look));  // facings of one product look alike
    const double tone = Uniform(own, 40, 230), band = Uniform(own, 30, 230), ink = Uniform(own, 10, 240);
    const bool round = Int(own, 0, 2) == 0;
    const double bandTop = Uniform(own, 0.2, 0.5), bandBottom = bandTop + Uniform(own, 0.15, 0.35);
    const std::string brand = RandomWords(own, Int(own, 3, 8));
    const double w = x1 - x0, h = y1 - y0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(p.height, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(p.width, static_cast<int>(x1)); ++x) {
            const double fx = (x + 0.5 - x0) / w, fy = (y + 0.5 - y0) / h;
            double value = fy > bandTop && fy < bandBottom ? band : tone;
            value *= round ? 0.45 + 0.55 * std::sin(std::numbers::pi * fx) : 0.9 + 0.1 * (1 - fy);
            p.at(x, y) = static_cast<float>(value);
        }
    const double scale = std::min(w / (6.0 * static_cast<double>(brand.size() + 1)), h / 30);
    DrawText(p, x0 + w * 0.06, y0 + h * (bandTop + 0.02), scale, brand, static_cast<float>(ink), scale * 0.3);
    const int lines = Int(rng, 0, 4);
    for (int line = 0; line < lines; ++line)
        DrawText(p, x0 + w * 0.08, y0 + h * (bandBottom + 0.05) + line * 11 * scale * 0.4, scale * 0.4,
                 RandomWords(rng, static_cast<int>(w * 0.8 / (6 * scale * 0.4))), static_cast<float>(ink));
}

}  // namespace

// Shelves across the frame, each with a row of packs standing on it (several facings of each
// product side by side) and a rail of price tags in front.
Plane Shelf(int w, int h, std::mt19937& rng)
{
    Plane p(w, h);
    Mottle(p, Uniform(rng, 25, 80), 0.2, 150, Seed(rng));
    const int levels = Int(rng, 2, 5);
    const double levelH = h / (levels + Uniform(rng, -0.4, 0.4)), start = Uniform(rng, -0.5, 0) * levelH;
    const double railTone = Uniform(rng, 140, 235);
    const std::uint32_t productSeed = Seed(rng);
    for (int level = 0; level <= levels; ++level) {
        const double top = start + level * levelH, rail = Uniform(rng, 26, 55), floor = top + levelH - rail;
        double x = Uniform(rng, -80, 0);
        while (x < w) {
            const int look = Int(rng, 0, 10000);
            const double packW = Uniform(rng, 55, 230), packH = (floor - top) * Uniform(rng, 0.5, 0.93);
            for (int facing = Int(rng, 1, 6); facing > 0 && x < w; --facing) {
                DrawPack(p, rng, x, floor - packH, x + packW, floor, look, productSeed);
                x += packW + Uniform(rng, 0, 6);
            }
            x += Uniform(rng, 0, 40);
        }
        // The shadow the shelf above throws on the packs' tops.
        for (int y = std::max(0, static_cast<int>(top)); y < std::min(h, static_cast<int>(top + levelH * 0.25)); ++y)
            for (int xx = 0; xx < w; ++xx)
                p.at(xx, y) *= static_cast<float>(0.55 + 0.45 * (y - top) / (levelH * 0.25));
        FillRect(p, 0, floor, w, floor + rail, static_cast<float>(railTone));
        FillRect(p, 0, floor + rail - 3, w, floor + rail, static_cast<float>(railTone * 0.6));
        for (double tag = Uniform(rng, 0, 200); tag < w; tag += Uniform(rng, 150, 420)) {
            const double tagW = Uniform(rng, 80, 170), inset = 4;
            FillRect(p, tag, floor + inset, tag + tagW, floor + rail - inset, static_cast<float>(Uniform(rng, 215, 250)));
            const std::string price = std::to_string(Int(rng, 0, 49)) + "." + std::to_string(Int(rng, 10, 99));
            const double big = (rail - 2 * inset) / 12;
            DrawText(p, tag + 4, floor + inset + 2, big, price, 20, big * 0.3);
            DrawText(p, tag + 8 + 6 * big * static_cast<double>(price.size()), floor + inset + 3, big * 0.45,
                     RandomWords(rng, 10), 30);
        }
    }
    return p;
}

// The side of a cardboard box filling the frame, another side in shade beside it: brown board
// with fibres and stains, a brand in large letters, a printed panel of text and a table, round
// marks and a strip of tape.
Plane BoxFace(int w, int h, std::mt19937& rng)
{
    Plane p(w, h);
    const double board = Uniform(rng, 130, 195);
    const std::uint32_t fibreSeed = Seed(rng), stainSeed = Seed(rng);
    const double fold = w * Uniform(rng, 0.6, 1.1), shade = Uniform(rng, 0.55, 0.85);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double value = board * (1 + 0.05 * FractalNoise(x / 30.0, y / 1.5, 2, fibreSeed) + 0.12 * FractalNoise(x / 300.0, y / 300.0, 3, stainSeed));
            if (x > fold)
                value *= shade;
            p.at(x, y) = static_cast<float>(value);
        }
    FillRect(p, fold - 1.5, 0, fold + 1.5, h, static_cast<float>(board * 0.45));
    const float ink = static_cast<float>(Uniform(rng, 15, 80));
    const double brandScale = Uniform(rng, 8, 18);
    DrawText(p, w * Uniform(rng, 0.05, 0.2), h * Uniform(rng, 0.08, 0.3), brandScale, RandomWords(rng, Int(rng, 4, 10)), ink,
             brandScale * 0.25);
    DrawText(p, w * Uniform(rng, 0.05, 0.2), h * Uniform(rng, 0.35, 0.45), brandScale * 0.35, RandomWords(rng, Int(rng, 15, 40)), ink,
             brandScale * 0.1);
    // A printed panel of small text and a table.
    const double panelX = w * Uniform(rng, 0.05, 0.35), panelY = h * Uniform(rng, 0.5, 0.6);
    const double panelW = std::min(fold - panelX - 20, w * Uniform(rng, 0.3, 0.5)), panelH = h * Uniform(rng, 0.3, 0.4);
    if (panelW > 100) {
        FillRect(p, panelX, panelY, panelX + panelW, panelY + panelH, static_cast<float>(Uniform(rng, 200, 240)));
        const double scale = Uniform(rng, 1.4, 2.6);
        const double y = Table(p, rng, panelX + 10, panelY + 10, panelW * 0.5 - 20, scale, ink);
        Paragraphs(p, rng, panelX + panelW * 0.5 + 10, panelY + 10, panelW * 0.5 - 20, panelY + panelH - 10, scale, ink);
        Paragraphs(p, rng, panelX + 10, y + 10, panelW * 0.5 - 20, panelY + panelH - 10, scale, ink);
    }
    for (int marks = Int(rng, 1, 4); marks > 0; --marks) {
        const double r = Uniform(rng, 25, 70), x = Uniform(rng, r, w - r), y = Uniform(rng, r, h - r);
        FillEllipse(p, x, y, r, r, 0, ink);
        FillEllipse(p, x, y, r * 0.75, r * 0.75, 0, static_cast<float>(board));
        FillRect(p, x - r * 0.1, y - r * 0.55, x + r * 0.1, y + r * 0.55, ink);
    }
    if (Int(rng, 0, 1)) {  // tape along the top, glossy and lighter
        const double y0 = Uniform(rng, -20, h * 0.2), height = Uniform(rng, 60, 110);
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h, static_cast<int>(y0 + height)); ++y)
            for (int x = 0; x < w; ++x)
                p.at(x, y) = std::min(255.0f, p.at(x, y) * 1.12f + 18 + static_cast<float>(25 * std::exp(-std::pow((y - y0 - height * 0.3) / 8, 2))));
    }
    return p;
}

}  // namespace bench
