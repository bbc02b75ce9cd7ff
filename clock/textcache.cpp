// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcache.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

// A deterministic backdrop of widely varied colours.
QImage backdrop(QSize size, QImage::Format format)
{
    // Each channel has its own multipliers and wraps at 256, so neighbouring pixels differ in all
    // three: (1, 0) gives 73, 199, 11 and (0, 2) gives 46, 74, 210.
    QImage image(size, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 73 + y * 151) & 255, (x * 199 + y * 37) & 255, (x * 11 + y * 233) & 255));
    }
    return image;
}

void fillRun(TextCache &cache, QImage &image, const QGlyphRun &run, QPoint baseline, const GlyphPlace &place)
{
    // Must come before the drawing, or the outlines could carry the translation of the last small
    // glyph.
    cache.settleOutlines(run);
    QPainter q(&image);
    // A new painter starts with default hints. Those not in place.hints are switched off first, so
    // the painter ends up with exactly the hints of the place.
    q.setRenderHints(q.renderHints() & ~place.hints, false);
    q.setRenderHints(place.hints);
    q.setPen(QColor::fromRgba(place.color));
    q.drawGlyphRun(baseline, run);
}

} // namespace

QImage pictureImage(QSize size, QImage::Format format)
{
    // The side limit of 16384 keeps the largest picture at 16384 * 16384 * 4 bytes, which is 1
    // GiB, so the size arithmetic below cannot overflow. The depth test matters because four bytes
    // per pixel are assumed from here on.
    if (size.isEmpty() || size.width() > (1 << 14) || size.height() > (1 << 14)
        || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
#ifdef Q_OS_LINUX
    // Pages of its own, handed back to the system when the picture goes: the
    // heap would keep the pages of large blocks freed in its middle, and a
    // window resized through many sizes would hold them for good. Mapped in
    // by one call rather than a fault per page.
    struct Mapping
    {
        // munmap needs the length as well as the address, and the image's cleanup function
        // receives a single pointer, so both travel in this record.
        void *data;
        size_t bytes;
    };
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void *data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED)
        return {};
    // QImage calls this once the last copy sharing the pixels is gone; it releases the pages and
    // then the record itself.
    const auto unmap = [](void *info) {
        const auto *mapping = static_cast<Mapping *>(info);
        munmap(mapping->data, mapping->bytes);
        delete mapping;
    };
    return QImage(static_cast<uchar *>(data), size.width(), size.height(), bytesPerLine, format, unmap,
                  new Mapping{data, bytes});
#else
    return QImage(size, format);
#endif
}

// Uses the control points' box, which encloses each curve and may be somewhat larger than the ink.
// Glyphs without an outline, such as a space, add nothing.
QRectF outlineBounds(const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QRectF bounds;
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
        bounds |= font.pathForGlyph(glyphs[i]).controlPointRect().translated(positions[i]);
    return bounds;
}

void TextCache::beginPass()
{
    ++pass;
    outlinesSettled = false;
    for (auto it = sizes.begin(); it != sizes.end();) {
        // With pass now 7, a size last drawn in pass 6 stays and one last drawn in pass 5 goes.
        // Its texts are cleared before the erase so that their picture bytes leave the budget.
        if (it->lastPass + 1 < pass) {
            clearTexts(*it);
            it = sizes.erase(it);
        } else {
            ++it;
        }
    }
}

// The reference points into the hash, so a later call that adds a size or empties the table can
// invalidate it.
SizedFont &TextCache::sized(int pixels, QPainter &p)
{
    auto it = sizes.find(pixels);
    if (it != sizes.end()) {
        it->lastPass = pass;
        return *it;
    }
    // A full table is emptied as a whole, not by age: the 65th size starts again with one entry.
    // The texts go first, to give back their picture bytes.
    if (sizes.size() >= MaxSizes) {
        for (SizedFont &sf : sizes)
            clearTexts(sf);
        sizes.clear();
    }
    SizedFont sf;
    sf.font = baseFont;
    sf.font.setPixelSize(pixels);
    // Setting the font on the painter and reading it back gives the font as the painter resolves
    // it. The painter's own font is then restored, so the caller sees no change.
    if (!face.isValid()) {
        const QFont before = p.font();
        p.setFont(sf.font);
        face = QRawFont::fromFont(p.font());
        p.setFont(before);
    }
    sf.raw = face;
    sf.raw.setPixelSize(pixels);
    // Rounded as QFontMetrics rounds the face's own metrics.
    sf.ascent = qRound(sf.raw.ascent());
    // The sum is rounded, not its parts: ascent 10.4 and descent 2.4 give a height of 13, where
    // separate rounding would give 12.
    sf.height = qRound(sf.raw.ascent() + sf.raw.descent());
    sf.lastPass = pass;
    return *sizes.insert(pixels, sf);
}

namespace {

// ASCII digits only, so "12:30" goes to the text layout. Empty text passes this test, but its run
// has no glyphs and shaped() then takes the layout path as well.
bool numeral(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Numerals in one face: glyph by glyph at the face's own (fractional)
// advances, the whole advance rounded as the font's metrics round it. Empty
// when the face lacks a digit.
QGlyphRun numeralRun(const QRawFont &raw, const QString &text, int &advance)
{
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // Glyph index 0 marks a character the face does not have. The empty run sends the caller to
    // the layout, which can fall back to another font.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return {};
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    // Each glyph stands at the unrounded sum of the advances before it, so rounding errors do not
    // build up: two digits of 5.6 stand at 0 and 5.6, and the whole advance is 11.
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(QPointF(x, 0));
        x += advances.value(i).x();
    }
    advance = qRound(x);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

} // namespace

// The reference points into sf.texts and may be invalidated by the next text added to the same
// size.
ShapedText &TextCache::shaped(SizedFont &sf, const QString &text, QPainter &p)
{
    auto it = sf.texts.find(text);
    if (it != sf.texts.end())
        return *it;
    if (sf.texts.size() >= MaxTexts)
        clearTexts(sf);
    ShapedText shaped;
    QGlyphRun run = numeral(text) ? numeralRun(sf.raw, text, shaped.advance) : QGlyphRun();
    if (!run.glyphIndexes().isEmpty()) {
        shaped.runs.append(run);
    } else {
        // Resolved only when a text first needs the layout, then kept for this size; sizes that
        // draw only numerals skip it.
        if (!sf.painterFontResolved) {
            const QFont before = p.font();
            p.setFont(sf.font);
            sf.painterFont = p.font();
            p.setFont(before);
            sf.painterFontResolved = true;
        }
        shaped.advance = QFontMetrics(sf.font, p.device()).horizontalAdvance(text);
        QTextLayout layout(text, sf.painterFont, p.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        // The layout measures y from the top of the line. Subtracting the ascent puts the baseline
        // at 0, as numeralRun does: with an ascent of 12, a glyph at y = 12 moves to 0.
        const qreal baseline = line.ascent();
        shaped.runs = layout.glyphRuns();
        for (QGlyphRun &r : shaped.runs) {
            QList<QPointF> positions = r.positions();
            for (QPointF &pos : positions)
                pos.ry() -= baseline;
            r.setPositions(positions);
        }
    }
    // One picture list per run; picture() indexes this list by run number without a check.
    shaped.pictures.resize(shaped.runs.size());
    return *sf.texts.insert(text, shaped);
}

void TextCache::settleOutlines(const QGlyphRun &run)
{
    const QList<quint32> glyphs = run.glyphIndexes();
    if (outlinesSettled || glyphs.isEmpty())
        return;
    QRawFont settler = run.rawFont();
    settler.setPixelSize(SettlerPixels);
    (void)settler.alphaMapForGlyph(glyphs.first(), QRawFont::PixelAntialiasing);
    outlinesSettled = true;
}

// Texts must be dropped through here, as this keeps pictureBytes equal to what is still held.
// Pictures that are New or Filled have a null image and take off nothing.
void TextCache::clearTexts(SizedFont &sf)
{
    for (const ShapedText &text : std::as_const(sf.texts)) {
        for (const QList<GlyphPicture> &pictures : text.pictures) {
            for (const GlyphPicture &picture : pictures)
                forget(picture);
        }
    }
    sf.texts.clear();
}

GlyphPicture &TextCache::picture(ShapedText &text, qsizetype run, const GlyphPlace &place)
{
    QList<GlyphPicture> &pictures = text.pictures[run];
    for (GlyphPicture &picture : pictures) {
        if (picture.place == place)
            return picture;
    }
    // The ninth place pushes out the picture added first, however recently it was used. The
    // returned reference holds only until this list changes again.
    if (pictures.size() >= MaxPicturesPerRun) {
        forget(pictures.first());
        pictures.removeFirst();
    }
    GlyphPicture picture;
    picture.place = place;
    pictures.append(picture);
    return pictures.last();
}

// Meant for a picture that is still New: the bytes are added without taking off those of an
// earlier image.
void TextCache::keep(GlyphPicture &picture, const QImage &image, QPoint offset)
{
    // The budget is shared by all sizes and texts. A 400 by 400 picture takes 640000 bytes, so 104
    // of them fit in the 64 MiB. A refused picture keeps its null image.
    if (image.isNull() || pictureBytes + image.sizeInBytes() > MaxPictureBytes) {
        picture.state = GlyphPicture::Filled;
        return;
    }
    picture.state = GlyphPicture::Kept;
    picture.image = image;
    picture.offset = offset;
    pictureBytes += image.sizeInBytes();
}

qsizetype TextCache::keptPictures() const
{
    qsizetype kept = 0;
    for (const SizedFont &sf : sizes) {
        for (const ShapedText &text : sf.texts) {
            for (const QList<GlyphPicture> &pictures : text.pictures)
                kept += std::count_if(pictures.begin(), pictures.end(),
                                      [](const GlyphPicture &p) { return p.state == GlyphPicture::Kept; });
        }
    }
    return kept;
}

bool TextCache::blendsAlike(const QGlyphRun &run, const GlyphPlace &place)
{
    // Neither the run nor the clip is in the key: the first run tested with a format, colour and
    // set of hints decides for the later ones.
    const BlendKey key{place.format, place.color, place.hints};
    auto it = blends.constFind(key);
    if (it != blends.constEnd())
        return *it;
    // The run filled onto a clear image and onto a varied backdrop at the same
    // place: the two differ only in how coverage blends.
    const QRect box = outlineBounds(run).toAlignedRect().adjusted(-2, -2, 2, 2);
    bool alike = false;
    if (!box.isEmpty()) {
        QImage alone(box.size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        fillRun(*this, alone, run, -box.topLeft(), place);
        QImage filled = backdrop(box.size(), place.format);
        // Copied before the fill, so both images start from the same backdrop.
        QImage blitted = filled.copy();
        fillRun(*this, filled, run, -box.topLeft(), place);
        // The temporary painter ends with this statement, so its drawing is complete before the
        // images are compared.
        QPainter(&blitted).drawImage(0, 0, alone);
        alike = filled == blitted;
    }
    if (blends.size() >= MaxBlendChecks)
        blends.clear();
    blends.insert(key, alike);
    return alike;
}

} // namespace pv
