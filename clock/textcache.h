// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing resources the QPainter surface keeps from one pass to the next:
// fonts and metrics per pixel size, texts shaped into glyph runs, and
// pictures of single large glyph runs. Nothing here holds pixels of anything
// but one run's own glyphs.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRect>

namespace pv {

// Everything a picture of one glyph run depends on besides the run. Where on
// the device the run stands is not part of it: a picture is made with the
// run at the same place in a small image of its own, whatever the device, so
// every place, device and pass shows the same pixels. (Qt's fill of a run
// straight onto a device differs by a level here and there from one place
// to another.)
struct GlyphPlace
{
    QRect clip; // device pixels from the baseline; null: none
    QImage::Format format = QImage::Format_Invalid;
    QRgb color = 0;
    QPainter::RenderHints hints;

    bool operator==(const GlyphPlace &) const = default;
};

// A large glyph run at one place: new, then kept as the premultiplied pixels
// its fill gave on a clear image, or, where a blit of those would not blend
// as a fill does (or over the memory budget), filled every time.
struct GlyphPicture
{
    enum State { New, Kept, Filled };

    GlyphPlace place;
    State state = New;
    QImage image;
    QPoint offset; // of the image's top left from the baseline, device pixels
};

// One text shaped at one size: its glyphs with the baseline at y = 0, its
// advance as the font's metrics give it, and for each run its pictures.
struct ShapedText
{
    QList<QGlyphRun> runs;
    int advance = 0;
    QList<QList<GlyphPicture>> pictures;
};

// The base font at one pixel size, with the metrics and the texts drawn in
// it so far. Its face is the family's, resolved once, only scaled.
struct SizedFont
{
    QFont font; // the base font with the pixel size, for vector devices
    QRawFont raw; // the family's face at the pixel size
    QFont painterFont; // as the painter resolves it; only for other texts
    bool painterFontResolved = false;
    int ascent = 0;
    int height = 0;
    QHash<QString, ShapedText> texts;
    quint64 lastPass = 0; // the pass that last drew in it
};

// Fonts, shaped texts and glyph pictures for one base font and one
// resolution, kept across passes in the CanvasState. A few sizes and short
// numerals are all a face uses; the bounds only keep odd callers from growing
// it without end.
struct TextCache
{
    static constexpr qsizetype MaxSizes = 64;
    static constexpr qsizetype MaxTexts = 256;
    static constexpr qsizetype MaxPicturesPerRun = 8; // clips, colours, formats
    static constexpr qsizetype MaxPictureBytes = qsizetype(64) << 20;
    static constexpr qsizetype MaxBlendChecks = 256;
    static constexpr int SettlerPixels = 4;

    QFont baseFont;
    int dpi = 0;
    QHash<int, SizedFont> sizes;
    /// The base font's face as the painter resolves it, once per family:
    /// each size scales it rather than asking the font database again.
    QRawFont face;
    /// Whether no glyph has been rasterised through Qt's glyph cache since
    /// the last settleOutlines(); unknown (false) at the start of a pass, as
    /// anything else in the process may draw text between passes.
    bool outlinesSettled = false;

    /// A new pass begins: sizes the previous pass did not draw in are
    /// dropped with their texts, pictures and font engines, so a window that
    /// was resized through many sizes keeps only what it shows.
    void beginPass();
    SizedFont &sized(int pixels, QPainter &p);
    /// Qt's FreeType engine rasterises glyphs for its glyph cache by setting
    /// a sub-pixel translation on the FreeType face that every size of the
    /// font shares, and leaves it there; the outlines of large glyphs, which
    /// it loads from the same face and fills as paths, take on whatever
    /// translation the last small glyph left (up to 3/4 of a font unit). So
    /// the pixels of a large numeral depended on which small glyph was
    /// rasterised last: in a process's first pass at a size the small
    /// numerals are, in later passes they come from the cache. Rasterising
    /// one glyph at whole-pixel position (in a new engine of the face, since
    /// an engine's own glyphs are loaded once) resets the translation to
    /// zero, so every large run is filled from the outline at its true
    /// place. Only done when a small glyph may have been rasterised since.
    void settleOutlines(const QGlyphRun &run);
    /// Numerals glyph by glyph in the face; other texts through Qt's layout
    /// with its font fallback.
    ShapedText &shaped(SizedFont &sf, const QString &text, QPainter &p);

    /// The picture of `text`'s run `run` at `place`, a New one when there is
    /// none yet.
    GlyphPicture &picture(ShapedText &text, qsizetype run, const GlyphPlace &place);
    /// Keeps `image` for `picture` when the budget allows; Filled otherwise.
    void keep(GlyphPicture &picture, const QImage &image, QPoint offset);
    /// Whether blitting a run's picture blends exactly like filling the run
    /// over any backdrop of this format, in this colour and with these hints.
    bool blendsAlike(const QGlyphRun &run, const GlyphPlace &place);
    /// How many pictures are Kept.
    qsizetype keptPictures() const;

private:
    void clearTexts(SizedFont &sf);
    void forget(const GlyphPicture &picture) { pictureBytes -= picture.image.sizeInBytes(); }

    struct BlendKey
    {
        QImage::Format format;
        QRgb color;
        QPainter::RenderHints hints;
        bool operator==(const BlendKey &) const = default;
        friend size_t qHash(const BlendKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, int(k.format), k.color, k.hints.toInt());
        }
    };

    quint64 pass = 0;
    qsizetype pictureBytes = 0;
    QHash<BlendKey, bool> blends;
};

/// An image for a picture, uninitialised, of a 32-bit `format`: pages of its
/// own, mapped in by one call. Null when it cannot be had (or for a format
/// of another depth).
QImage pictureImage(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

/// The box of a glyph run's outlines, baseline origin, in the run's units.
QRectF outlineBounds(const QGlyphRun &run);

} // namespace pv
