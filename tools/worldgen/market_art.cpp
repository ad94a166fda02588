// The pictures and texts of the world market, stockpile and production windows.
#include "worldgen/market_art.h"

#include "worldgen/bmp_writer.h"

#include <cstdint>

namespace worldgen {

const std::vector<TextEntry>& MarketWindowTexts()
{
    static const std::vector<TextEntry> texts = {
        // The world market.
        {"WM_HEADER", "World market"},
        {"WS_NAME", "Goods"},
        {"WS_STOCKPILE", "Stock"},
        {"WS_MARKET", "Supply"},
        {"WS_PRICE", "Price"},
        {"WS_TRADED", "Order"},
        {"CONFIRM_TRADE", "Confirm"},
        {"CONFIRM_TRADE_IRO", "Place the new order: it stands until it is changed."},
        {"WM_SELL", "sell above %.0f"},
        {"WM_BUY", "buy up to %.0f"},
        {"CLCK_GOODS", "Click a good in the list."},
        {"WM_PRICE", "Price: $%.2f"},
        {"WM_MARKE", "Supply: %.0f"},
        {"WM_ORDER", "Order: %s"},
        {"WM_NORDER", "New: %s"},
        {"WM_S", "Sell"},
        {"WM_B", "Buy"},
        {"AUTOTRADE", "Automatic trade"},
        {"GOODS_FACTROV", "\nMade in factories from %s"},
        {"GOODS_PRODPROV", "\nGathered in the provinces"},
        {"AUTO_SPEC_IRO_0", "Automatic trade is off: switch it on below to choose its goods."},
        {"AUTO_SPEC_IRO_1", "Traded automatically. Click to trade it by hand."},
        {"AUTO_SPEC_IRO_2", "Traded by hand. Click to trade it automatically."},
        {"NOT_PRODUCED_BY_US", "We produce none of it."},
        {"FACTORIS_ARE_RUNNING_TRY",
         "\nOur factories are running out of it: try to buy it on the world market."},
        // The stockpile.
        {"PROD_HEADER", "Stockpile"},
        {"RS_NAME", "Goods"},
        {"RS_STOCKPILE", "Stock"},
        {"RS_PRODUCTION", "Made"},
        {"RS_TRADE_FOR", "In"},
        {"RS_TRADE_AWAY", "Out"},
        {"AUTOFACTORY", "Staff the factories automatically"},
        {"AUTORGO", "Staff the resources automatically"},
        {"AUTORGO_IRO", "The computer moves unemployed pops into the resource producers."},
        {"AUTOFACTORY_IRO", "The computer moves unemployed pops into the factories."},
        // The production window.
        {"CONSUMER_IRO", "Consumer goods"},
        {"SUPPLY_IRO", "Supply"},
        {"RESEARCH_IRO", "Research"},
        {"PRODUCTION_IRO", "Production"},
        {"CONSUMER_DRO", "The part of the investment that goes to the consumer goods the pops "
                         "buy."},
        {"SUPPLY_DRO", "The part of the investment that supplies the armies and fleets."},
        {"RESEARCH_DRO", "The part of the investment that pays for research."},
        {"PRODUCTION_DRO", "The part of the investment that builds units and works."},
        {"CONVOY_BUT", "Convoys"},
        {"CONVOY_BUT_IRO", "Open the convoys."},
    };
    return texts;
}

namespace {

// An index of the screen palette's colour cube, each level 0 to 5.
uint8_t Cube(int r, int g, int b)
{
    return uint8_t(2 + r * 36 + g * 6 + b);
}

struct Frames {
    int frameWidth, height, frames;
    std::vector<uint8_t> pixels;

    Frames(int w, int h, int n) : frameWidth(w), height(h), frames(n), pixels(size_t(w * h * n), 0)
    {
    }
    int Width() const { return frameWidth * frames; }
    void Fill(int frame, int left, int top, int right, int bottom, uint8_t index)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (x >= 0 && y >= 0 && x < frameWidth && y < height)
                    pixels[size_t(y * Width() + frame * frameWidth + x)] = index;
    }
    // A tile of the colour inside an edge of one pixel.
    void Tile(int frame, uint8_t fill, uint8_t edge)
    {
        Fill(frame, 0, 0, frameWidth, height, edge);
        Fill(frame, 1, 1, frameWidth - 1, height - 1, fill);
    }
    bool Write(const std::string& path, const Palette& palette) const
    {
        return WriteBinaryFile(path, EncodeBmp8(Width(), height, pixels, palette));
    }
};

// A button's four looks: up, over, down and disabled; `mark` is drawn in the down look.
Frames Button(int w, int h, uint8_t face, uint8_t mark)
{
    Frames button(w, h, 4);
    const uint8_t edge = Cube(1, 1, 0);
    button.Tile(0, face, edge);
    button.Tile(1, Cube(5, 5, 4), edge);
    button.Tile(2, face, edge);
    button.Tile(3, Cube(2, 2, 2), edge);
    button.Fill(2, 3, 3, w - 3, h - 3, mark);
    return button;
}

} // namespace

bool WriteMarketWindowArt(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    const std::string folder = dataFolder + "/gfx/interface/";
    const uint8_t dark = Cube(1, 1, 0);
    bool ok = true;

    // The lists' backgrounds: a light page with a row line every 26 pixels, in true colour, so
    // that the windows copy them without a palette lookup per pixel on every draw.
    const auto page = [&](const char* file, int h) {
        Frames list(204, h, 1);
        list.Tile(0, Cube(4, 4, 3), dark);
        for (int y = 26; y < h; y += 26)
            list.Fill(0, 1, y, 203, y + 1, Cube(3, 3, 2));
        std::vector<Rgb> pixels;
        pixels.reserve(list.pixels.size());
        for (uint8_t index : list.pixels)
            pixels.push_back(palette[index]);
        ok = WriteBinaryFile(folder + file, EncodeBmp24(204, h, pixels)) && ok;
    };
    page("bground_tradelist.bmp", 359);
    page("bground_productionlist.bmp", 494);

    // The toggle, narrow enough to leave the slider's minus free: a green buy face up, a red
    // sell face down.
    Frames sellBuy = Button(18, 14, Cube(1, 4, 1), Cube(4, 1, 0));
    sellBuy.Tile(2, Cube(4, 1, 0), dark);
    ok = sellBuy.Write(folder + "btn_sell_buy.bmp", palette) && ok;
    ok = Button(10, 10, Cube(5, 5, 5), Cube(0, 0, 0))
             .Write(folder + "btn_kryssruta_halfsize.bmp", palette) &&
         ok;

    // The shortage dots: red, and an empty second frame.
    Frames dots(8, 8, 2);
    dots.Fill(0, 1, 1, 7, 7, Cube(5, 0, 0));
    ok = dots.Write(folder + "dots.bmp", palette) && ok;

    Frames row(200, 38, 1);
    row.Tile(0, Cube(1, 2, 3), dark);
    ok = row.Write(folder + "prodbck.bmp", palette) && ok;

    // The four investment icons, each its own colour through the palette's entries.
    const uint8_t icons[4] = {Cube(4, 3, 0), Cube(1, 3, 1), Cube(1, 2, 4), Cube(3, 1, 1)};
    for (int i = 0; i < 4; ++i) {
        Frames icon(24, 24, 1);
        icon.Tile(0, icons[i], dark);
        icon.Fill(0, 6, 6, 18, 18, Cube(5, 5, 4));
        icon.Fill(0, 8 + 2 * i, 8, 10 + 2 * i, 16, dark);
        ok = icon.Write(folder + "production" + std::to_string(i + 1) + ".bmp", palette) && ok;
    }
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    return WriteBinaryFile(dataFolder + "/gfx/palette/production_palette.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           ok;
}

} // namespace worldgen
