// SPDX-License-Identifier: GPL-3.0-or-later
// FaceModel: the whole published state of a clock face, apart from any
// widget.
//
// It holds the published fields (clockfields.h, grouped per hand set) with
// their setter rules (compare, store, say whether anything changed; only
// the time setters normalise), the resize rule that derives line widths and
// font sizes from a side, and the face geometry as a function of the
// fields and a side. Its Q_PROPERTYs are the clock's published properties
// in their published order, so a stored file or a command line reaches a
// model by the same names as a TWClock.
//
// A model also holds what a host window gives a control: a size (Width,
// Height), a background colour (Color, or the host's while ParentColor is
// on), the hint switch and the alignment. TWClock takes those from its
// widget and its parent instead; a face drawn away from any window
// (pictures, worksheets, the renderer, icons, benchmarks) takes them from
// here.
#pragma once

#include "clockfields.h"
#include "dialtime.h"
#include "facegeometry.h"
#include "types.h"

#include <QMetaType>
#include <QSize>

#include <memory>
#include <optional>

namespace pv {

struct StaticLayer;

/// The largest side a face is given, as a widget can hold it.
inline constexpr int MaxFaceSide = (1 << 24) - 1;

class FaceModel
{
    Q_GADGET
    Q_PROPERTY(pv::TColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
    Q_PROPERTY(int Time1Hour READ Time1Hour WRITE setTime1Hour)
    Q_PROPERTY(int Time1Minute READ Time1Minute WRITE setTime1Minute)
    Q_PROPERTY(int Time1Second READ Time1Second WRITE setTime1Second)
    Q_PROPERTY(int Time2Hour READ Time2Hour WRITE setTime2Hour)
    Q_PROPERTY(int Time2Minute READ Time2Minute WRITE setTime2Minute)
    Q_PROPERTY(int Time2Second READ Time2Second WRITE setTime2Second)
    Q_PROPERTY(quint8 BoardFontSizeHour READ BoardFontSizeHour WRITE setBoardFontSizeHour)
    Q_PROPERTY(quint8 BoardFontSizeHourAssist READ BoardFontSizeHourAssist WRITE setBoardFontSizeHourAssist)
    Q_PROPERTY(quint8 BoardFontSizeMinute READ BoardFontSizeMinute WRITE setBoardFontSizeMinute)
    Q_PROPERTY(pv::TColor BoardFontColorHour READ BoardFontColorHour WRITE setBoardFontColorHour)
    Q_PROPERTY(pv::TColor BoardFontColorMinute READ BoardFontColorMinute WRITE setBoardFontColorMinute)
    Q_PROPERTY(pv::TColor BoardColor READ BoardColor WRITE setBoardColor)
    Q_PROPERTY(pv::TColor BoardDividedColor READ BoardDividedColor WRITE setBoardDividedColor)
    Q_PROPERTY(pv::TColor Hand1HourColor READ Hand1HourColor WRITE setHand1HourColor)
    Q_PROPERTY(pv::TColor Hand1HourBorderColor READ Hand1HourBorderColor WRITE setHand1HourBorderColor)
    Q_PROPERTY(pv::TColor Hand1MinuteColor READ Hand1MinuteColor WRITE setHand1MinuteColor)
    Q_PROPERTY(pv::TColor Hand1MinuteBorderColor READ Hand1MinuteBorderColor WRITE setHand1MinuteBorderColor)
    Q_PROPERTY(pv::TColor Hand1SecondColor READ Hand1SecondColor WRITE setHand1SecondColor)
    Q_PROPERTY(pv::TColor Hand2HourColor READ Hand2HourColor WRITE setHand2HourColor)
    Q_PROPERTY(pv::TColor Hand2HourBorderColor READ Hand2HourBorderColor WRITE setHand2HourBorderColor)
    Q_PROPERTY(pv::TColor Hand2MinuteColor READ Hand2MinuteColor WRITE setHand2MinuteColor)
    Q_PROPERTY(pv::TColor Hand2MinuteBorderColor READ Hand2MinuteBorderColor WRITE setHand2MinuteBorderColor)
    Q_PROPERTY(pv::TColor Hand2SecondColor READ Hand2SecondColor WRITE setHand2SecondColor)
    Q_PROPERTY(
        pv::TTypeBoardCharacterHour TypeBoardCharacterHour READ TypeBoardCharacterHour WRITE setTypeBoardCharacterHour)
    Q_PROPERTY(pv::TTypeBoardCharacterHourAssist TypeBoardCharacterHourAssist READ TypeBoardCharacterHourAssist WRITE
                   setTypeBoardCharacterHourAssist)
    Q_PROPERTY(pv::TTypeBoardCharacterMinute TypeBoardCharacterMinute READ TypeBoardCharacterMinute WRITE
                   setTypeBoardCharacterMinute)
    Q_PROPERTY(pv::TTypeBoardScale TypeBoardScale READ TypeBoardScale WRITE setTypeBoardScale)
    Q_PROPERTY(pv::TTypeShowBoard TypeShowBoard READ TypeShowBoard WRITE setTypeShowBoard)
    Q_PROPERTY(pv::TTypeShowHandSecond TypeShowHandSecond READ TypeShowHandSecond WRITE setTypeShowHandSecond)
    Q_PROPERTY(pv::TTypeShowHandMinute TypeShowHandMinute READ TypeShowHandMinute WRITE setTypeShowHandMinute)
    Q_PROPERTY(pv::TTypeShowHandHour TypeShowHandHour READ TypeShowHandHour WRITE setTypeShowHandHour)
    Q_PROPERTY(pv::TTypeHands2Show TypeHands2Show READ TypeHands2Show WRITE setTypeHands2Show)
    Q_PROPERTY(pv::TTypeDividedColor TypeDividedColor READ TypeDividedColor WRITE setTypeDividedColor)
    Q_PROPERTY(pv::TTypeHandsShape TypeHandsShape READ TypeHandsShape WRITE setTypeHandsShape)
    Q_PROPERTY(pv::TBrushStyle TypeHands1BrushStyle READ TypeHands1BrushStyle WRITE setTypeHands1BrushStyle)
    Q_PROPERTY(pv::TBrushStyle TypeHands2BrushStyle READ TypeHands2BrushStyle WRITE setTypeHands2BrushStyle)
    Q_PROPERTY(pv::TTypeOverUnder TypeTypeOverUnder READ TypeTypeOverUnder WRITE setTypeTypeOverUnder)
    Q_PROPERTY(quint8 WidthBorderLine READ WidthBorderLine WRITE setWidthBorderLine)
    Q_PROPERTY(quint8 WidthScale1Minutes READ WidthScale1Minutes WRITE setWidthScale1Minutes)
    Q_PROPERTY(quint8 WidthScale5Minutes READ WidthScale5Minutes WRITE setWidthScale5Minutes)
    Q_PROPERTY(quint8 WidthScaleNoon READ WidthScaleNoon WRITE setWidthScaleNoon)
    Q_PROPERTY(quint8 WidthHand1Hour READ WidthHand1Hour WRITE setWidthHand1Hour)
    Q_PROPERTY(quint8 WidthHand1Minute READ WidthHand1Minute WRITE setWidthHand1Minute)
    Q_PROPERTY(quint8 WidthHand1Second READ WidthHand1Second WRITE setWidthHand1Second)
    Q_PROPERTY(quint8 WidthHand2Hour READ WidthHand2Hour WRITE setWidthHand2Hour)
    Q_PROPERTY(quint8 WidthHand2Minute READ WidthHand2Minute WRITE setWidthHand2Minute)
    Q_PROPERTY(quint8 WidthHand2Second READ WidthHand2Second WRITE setWidthHand2Second)
    Q_PROPERTY(quint8 LineWidthHands1 READ LineWidthHands1 WRITE setLineWidthHands1)
    Q_PROPERTY(quint8 LineWidthHands2 READ LineWidthHands2 WRITE setLineWidthHands2)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(int Diameter READ Diameter WRITE setDiameter)
    Q_PROPERTY(pv::TAlign Align READ Align WRITE setAlign)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)

public:
    /// A new clock's face: the fields' starting values, 212 pixels square.
    FaceModel();

    /// The published fields as the paint layers read them.
    const Fields &fields() const { return f; }

    // ---- what a host gives --------------------------------------------

    /// The background; also the colour of the even hour assist numerals.
    /// While ParentColor is on and a host colour is given, the host's.
    TColor Color() const { return m_parentColor && m_hostColor ? *m_hostColor : m_color; }
    /// Turns ParentColor off.
    bool setColor(TColor c);
    bool ParentColor() const { return m_parentColor; }
    bool setParentColor(bool on);
    /// The colour of the window the face stands in, taken while ParentColor
    /// is on; none by default.
    void setHostColor(std::optional<TColor> c)
    {
        if (c != m_hostColor)
            dropStaticLayer();
        m_hostColor = c;
    }
    bool ShowHint() const { return m_showHint; }
    bool setShowHint(bool on) { return assign(m_showHint, on); }
    TAlign Align() const { return m_align; }
    bool setAlign(TAlign a) { return assign(m_align, a); }
    /// The size the face is drawn at, each side held to 0..MaxFaceSide.
    int Width() const { return m_size.width(); }
    bool setWidth(int w);
    int Height() const { return m_size.height(); }
    bool setHeight(int h);
    QSize size() const { return m_size; }

    // ---- time ---------------------------------------------------------

    /// Hours are reduced modulo 12 keeping their sign (-13 -> -1). Minutes and
    /// seconds out of 0..59 become 0 while TypeTypeOverUnder is ouNo, and so do
    /// the larger units of the same time; with ouOk they are stored as given.
    bool setHour(HandSet set, int v);
    bool setMinute(HandSet set, int v);
    bool setSecond(HandSet set, int v);
    /// The hour, minute and second setters in that order.
    bool setTime(HandSet set, DialTime t);
    DialTime time(HandSet set) const { return f.hands(set).time; }
    /// Turns a hand set by `seconds` (back when negative) from where its
    /// hands point, carrying into the minutes and hours as the geared hands
    /// of a real clock do; the result is written as hours 0..11, minutes
    /// and seconds 0..59.
    bool turnHands(HandSet set, qint64 seconds) { return setTime(set, time(set).turnedBy(seconds)); }

    int Time1Hour() const { return f.hands1.time.hour; }
    bool setTime1Hour(int v) { return setHour(HandSet::One, v); }
    int Time1Minute() const { return f.hands1.time.minute; }
    bool setTime1Minute(int v) { return setMinute(HandSet::One, v); }
    int Time1Second() const { return f.hands1.time.second; }
    bool setTime1Second(int v) { return setSecond(HandSet::One, v); }
    int Time2Hour() const { return f.hands2.time.hour; }
    bool setTime2Hour(int v) { return setHour(HandSet::Two, v); }
    int Time2Minute() const { return f.hands2.time.minute; }
    bool setTime2Minute(int v) { return setMinute(HandSet::Two, v); }
    int Time2Second() const { return f.hands2.time.second; }
    bool setTime2Second(int v) { return setSecond(HandSet::Two, v); }

    // ---- font sizes: set by hand until the resize rule runs -------------

    quint8 BoardFontSizeHour() const { return f.BoardFontSizeHour; }
    bool setBoardFontSizeHour(quint8 v) { return assignFontSize(f.BoardFontSizeHour, v); }
    quint8 BoardFontSizeHourAssist() const { return f.BoardFontSizeHourAssist; }
    bool setBoardFontSizeHourAssist(quint8 v) { return assignFontSize(f.BoardFontSizeHourAssist, v); }
    quint8 BoardFontSizeMinute() const { return f.BoardFontSizeMinute; }
    bool setBoardFontSizeMinute(quint8 v) { return assignFontSize(f.BoardFontSizeMinute, v); }
    /// Whether a font size setter changed one of the three font sizes since
    /// the resize rule last ran, so that they are not the rule's.
    bool fontSizesSetByHand() const { return m_fontSizesByHand; }

    // ---- the other published fields -------------------------------------

    pv::TColor BoardFontColorHour() const { return f.BoardFontColorHour; }
    bool setBoardFontColorHour(pv::TColor v) { return assign(f.BoardFontColorHour, v); }
    pv::TColor BoardFontColorMinute() const { return f.BoardFontColorMinute; }
    bool setBoardFontColorMinute(pv::TColor v) { return assign(f.BoardFontColorMinute, v); }
    pv::TColor BoardColor() const { return f.BoardColor; }
    bool setBoardColor(pv::TColor v) { return assign(f.BoardColor, v); }
    pv::TColor BoardDividedColor() const { return f.BoardDividedColor; }
    bool setBoardDividedColor(pv::TColor v) { return assign(f.BoardDividedColor, v); }
    pv::TColor Hand1HourColor() const { return f.hands1.hourColor; }
    bool setHand1HourColor(pv::TColor v) { return assign(f.hands1.hourColor, v); }
    pv::TColor Hand1HourBorderColor() const { return f.hands1.hourBorderColor; }
    bool setHand1HourBorderColor(pv::TColor v) { return assign(f.hands1.hourBorderColor, v); }
    pv::TColor Hand1MinuteColor() const { return f.hands1.minuteColor; }
    bool setHand1MinuteColor(pv::TColor v) { return assign(f.hands1.minuteColor, v); }
    pv::TColor Hand1MinuteBorderColor() const { return f.hands1.minuteBorderColor; }
    bool setHand1MinuteBorderColor(pv::TColor v) { return assign(f.hands1.minuteBorderColor, v); }
    pv::TColor Hand1SecondColor() const { return f.hands1.secondColor; }
    bool setHand1SecondColor(pv::TColor v) { return assign(f.hands1.secondColor, v); }
    pv::TColor Hand2HourColor() const { return f.hands2.hourColor; }
    bool setHand2HourColor(pv::TColor v) { return assign(f.hands2.hourColor, v); }
    pv::TColor Hand2HourBorderColor() const { return f.hands2.hourBorderColor; }
    bool setHand2HourBorderColor(pv::TColor v) { return assign(f.hands2.hourBorderColor, v); }
    pv::TColor Hand2MinuteColor() const { return f.hands2.minuteColor; }
    bool setHand2MinuteColor(pv::TColor v) { return assign(f.hands2.minuteColor, v); }
    pv::TColor Hand2MinuteBorderColor() const { return f.hands2.minuteBorderColor; }
    bool setHand2MinuteBorderColor(pv::TColor v) { return assign(f.hands2.minuteBorderColor, v); }
    pv::TColor Hand2SecondColor() const { return f.hands2.secondColor; }
    bool setHand2SecondColor(pv::TColor v) { return assign(f.hands2.secondColor, v); }
    pv::TTypeBoardCharacterHour TypeBoardCharacterHour() const { return f.TypeBoardCharacterHour; }
    bool setTypeBoardCharacterHour(pv::TTypeBoardCharacterHour v) { return assign(f.TypeBoardCharacterHour, v); }
    pv::TTypeBoardCharacterHourAssist TypeBoardCharacterHourAssist() const { return f.TypeBoardCharacterHourAssist; }
    bool setTypeBoardCharacterHourAssist(pv::TTypeBoardCharacterHourAssist v)
    {
        return assign(f.TypeBoardCharacterHourAssist, v);
    }
    pv::TTypeBoardCharacterMinute TypeBoardCharacterMinute() const { return f.TypeBoardCharacterMinute; }
    bool setTypeBoardCharacterMinute(pv::TTypeBoardCharacterMinute v) { return assign(f.TypeBoardCharacterMinute, v); }
    pv::TTypeBoardScale TypeBoardScale() const { return f.TypeBoardScale; }
    bool setTypeBoardScale(pv::TTypeBoardScale v) { return assign(f.TypeBoardScale, v); }
    pv::TTypeShowBoard TypeShowBoard() const { return f.TypeShowBoard; }
    bool setTypeShowBoard(pv::TTypeShowBoard v) { return assign(f.TypeShowBoard, v); }
    pv::TTypeShowHandSecond TypeShowHandSecond() const { return f.TypeShowHandSecond; }
    bool setTypeShowHandSecond(pv::TTypeShowHandSecond v) { return assign(f.TypeShowHandSecond, v); }
    pv::TTypeShowHandMinute TypeShowHandMinute() const { return f.TypeShowHandMinute; }
    bool setTypeShowHandMinute(pv::TTypeShowHandMinute v) { return assign(f.TypeShowHandMinute, v); }
    pv::TTypeShowHandHour TypeShowHandHour() const { return f.TypeShowHandHour; }
    bool setTypeShowHandHour(pv::TTypeShowHandHour v) { return assign(f.TypeShowHandHour, v); }
    pv::TTypeHands2Show TypeHands2Show() const { return f.TypeHands2Show; }
    bool setTypeHands2Show(pv::TTypeHands2Show v) { return assign(f.TypeHands2Show, v); }
    pv::TTypeDividedColor TypeDividedColor() const { return f.TypeDividedColor; }
    bool setTypeDividedColor(pv::TTypeDividedColor v) { return assign(f.TypeDividedColor, v); }
    pv::TTypeHandsShape TypeHandsShape() const { return f.TypeHandsShape; }
    bool setTypeHandsShape(pv::TTypeHandsShape v) { return assign(f.TypeHandsShape, v); }
    pv::TBrushStyle TypeHands1BrushStyle() const { return f.hands1.brushStyle; }
    bool setTypeHands1BrushStyle(pv::TBrushStyle v) { return assign(f.hands1.brushStyle, v); }
    pv::TBrushStyle TypeHands2BrushStyle() const { return f.hands2.brushStyle; }
    bool setTypeHands2BrushStyle(pv::TBrushStyle v) { return assign(f.hands2.brushStyle, v); }
    pv::TTypeOverUnder TypeTypeOverUnder() const { return f.TypeTypeOverUnder; }
    bool setTypeTypeOverUnder(pv::TTypeOverUnder v) { return assign(f.TypeTypeOverUnder, v); }
    quint8 WidthBorderLine() const { return f.WidthBorderLine; }
    bool setWidthBorderLine(quint8 v) { return assign(f.WidthBorderLine, v); }
    quint8 WidthScale1Minutes() const { return f.WidthScale1Minutes; }
    bool setWidthScale1Minutes(quint8 v) { return assign(f.WidthScale1Minutes, v); }
    quint8 WidthScale5Minutes() const { return f.WidthScale5Minutes; }
    bool setWidthScale5Minutes(quint8 v) { return assign(f.WidthScale5Minutes, v); }
    quint8 WidthScaleNoon() const { return f.WidthScaleNoon; }
    bool setWidthScaleNoon(quint8 v) { return assign(f.WidthScaleNoon, v); }
    quint8 WidthHand1Hour() const { return f.hands1.widthHour; }
    bool setWidthHand1Hour(quint8 v) { return assign(f.hands1.widthHour, v); }
    quint8 WidthHand1Minute() const { return f.hands1.widthMinute; }
    bool setWidthHand1Minute(quint8 v) { return assign(f.hands1.widthMinute, v); }
    quint8 WidthHand1Second() const { return f.hands1.widthSecond; }
    bool setWidthHand1Second(quint8 v) { return assign(f.hands1.widthSecond, v); }
    quint8 WidthHand2Hour() const { return f.hands2.widthHour; }
    bool setWidthHand2Hour(quint8 v) { return assign(f.hands2.widthHour, v); }
    quint8 WidthHand2Minute() const { return f.hands2.widthMinute; }
    bool setWidthHand2Minute(quint8 v) { return assign(f.hands2.widthMinute, v); }
    quint8 WidthHand2Second() const { return f.hands2.widthSecond; }
    bool setWidthHand2Second(quint8 v) { return assign(f.hands2.widthSecond, v); }
    quint8 LineWidthHands1() const { return f.hands1.lineWidth; }
    bool setLineWidthHands1(quint8 v) { return assign(f.hands1.lineWidth, v); }
    quint8 LineWidthHands2() const { return f.hands2.lineWidth; }
    bool setLineWidthHands2(quint8 v) { return assign(f.hands2.lineWidth, v); }
    int Diameter() const { return f.Diameter; }
    bool setDiameter(int v) { return assign(f.Diameter, v); }

    // ---- resize rule and geometry ---------------------------------------

    /// The resize rule for a face of `side` pixels with `inset` pixels kept
    /// clear round it: the diameter is the side less the room of the minute
    /// numerals and the inset, and the line widths and font sizes follow
    /// the diameter. The size itself is the caller's.
    void resizeTo(int side, int inset = 0);
    /// The resize rule as a control on screen runs it after a resize: the
    /// side is the height unless only the width changed (the height still
    /// being the diameter), and the face becomes that side square.
    void resizeOnScreen(int inset = 0);

    /// The face geometry of a pass at `size`: the diameter follows the
    /// width, the face square is centred, both radii are whole pixels.
    FaceGeometry geometry(QSize size, int inset = 0) const;
    /// A pass's measurement: the geometry at `size`, with its diameter
    /// written into Diameter as every pass does.
    FaceGeometry measure(QSize size, int inset = 0);

    // ---- the picture of the static layers ----------------------------------

    /// The picture of the board and numerals a pass on a raster device
    /// keeps (face.h), shared by copies of the model. Every setter that
    /// changes anything but the time drops it, so a pass never has to ask
    /// whether the look is still the one it was drawn for; the time setters
    /// leave it.
    const std::shared_ptr<const StaticLayer> &staticLayer() const { return m_staticLayer.layer; }
    void keepStaticLayer(std::shared_ptr<const StaticLayer> layer) { m_staticLayer.layer = std::move(layer); }
    void dropStaticLayer() { m_staticLayer.layer.reset(); }
    /// Whether `other` differs from this model at most in the times of the
    /// hand sets.
    bool sameLook(const FaceModel &other) const;

    /// Models are equal when their fields and host values are; the kept
    /// picture does not count.
    friend bool operator==(const FaceModel &, const FaceModel &) = default;

private:
    template <typename T>
    bool assign(T &field, T v)
    {
        if (field == v)
            return false;
        field = v;
        dropStaticLayer();
        return true;
    }
    /// The time setters: the hands move over the same static layers.
    template <typename T>
    bool assignTime(T &field, T v)
    {
        if (field == v)
            return false;
        field = v;
        return true;
    }
    bool assignFontSize(quint8 &field, quint8 v)
    {
        if (field == v)
            return false;
        m_fontSizesByHand = true;
        field = v;
        dropStaticLayer();
        return true;
    }

    /// Holds the kept picture; never part of a comparison.
    struct StaticLayerSlot
    {
        std::shared_ptr<const StaticLayer> layer;
        friend bool operator==(const StaticLayerSlot &, const StaticLayerSlot &) { return true; }
    };

    Fields f;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    std::optional<TColor> m_hostColor;
    bool m_showHint = false;
    TAlign m_align = alNone;
    QSize m_size;
    bool m_fontSizesByHand = false;
    StaticLayerSlot m_staticLayer;
};

} // namespace pv
