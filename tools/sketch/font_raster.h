// Renders letters of a font with FreeType and fits them into exact pixel boxes,
// for the one-off sketchers that draft the text art. Choosing the boxes is theirs.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orva::tools::sketch
{

// A finely sampled letter cropped to its ink: coverage 0..1, top row first.
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float At(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

// A mask of width x height pixels, true for ink, top row first.
struct Mask
{
    int width = 0;
    int height = 0;
    std::vector<bool> ink;

    bool At(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)]; }
    void Set(int x, int y, bool value) { ink[static_cast<std::size_t>(y * width + x)] = value; }
};

class FontRaster
{
public:
    static std::unique_ptr<FontRaster> Open(const std::string& path);
    ~FontRaster();

    // The letter at a large pixel size; embolden widens every stroke by that
    // fraction of the em.
    Coverage Render(char32_t code, double embolden = 0.0) const;

private:
    struct Library;
    explicit FontRaster(std::unique_ptr<Library> library);
    std::unique_ptr<Library> m_library;
};

// Scales the letter's ink box onto width x height pixels by area, keeps pixels
// covered at least threshold, and makes sure the outermost rows and columns keep
// some ink so the box is met exactly.
Mask Fit(const Coverage& letter, int width, int height, double threshold);

// The same scaling, giving each pixel's covered share 0..1 instead of a mask.
std::vector<double> FitArea(const Coverage& letter, int width, int height);

} // namespace orva::tools::sketch
