// SPDX-License-Identifier: GPL-3.0-or-later
// TWClock: an analog clock face that shows a chosen time.
//
// The control owns the whole state of the face: two independent times (time 1
// for hand set 1, time 2 for hand set 2) and its appearance properties, each a
// Q_PROPERTY with a compare-then-store setter that repaints and emits
// changed(). It keeps itself square and derives its line widths and font sizes
// from its diameter whenever its size changes on screen (resizeEvent).
//
// Painting goes through an abstract Canvas (canvas.h): paint() runs a pass
// onto any QPainter, for the window, pictures, tests and benchmarks alike,
// while tests and the command-line renderer hand Paint() a TraceCanvas that
// records each drawing call. Paint() measures the dial once into a
// FaceGeometry (facegeometry.h, faceGeometry()), then draws its layers in
// order: board (sectors, rim, ticks), numerals, hand set 2, hand set 1,
// centre cap. The layers are free functions (layers.h; board.cpp,
// numerals.cpp, hands.cpp) that take the canvas, that geometry and the
// published fields (clockfields.h), and read nothing else of the control.
//
// The mouse: a click and a double-click are signalled to the host. Turning
// the hands with the pointer and the keys is HandControl's (handcontrol.h),
// which drives the time setters. The clock's accessible name and
// description give the time of hand set 1 in Japanese words (timewords.h).
#pragma once

#include "canvas.h"
#include "clockfields.h"
#include "facegeometry.h"
#include "timewords.h"
#include "types.h"

#include <QWidget>

class QPainter;

#include <array>
#include <functional>
#include <optional>

namespace pv {

class TWClock : public QWidget
{
    Q_OBJECT

    // In the order the control publishes them. Color, ParentColor, ShowHint,
    // Align, Width and Height behave as a host window expects of any control;
    // the others follow the clock's own setter rules.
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
    explicit TWClock(QWidget *parent = nullptr);

    /// Background of the control; also the colour of the even hour assist
    /// numerals. While ParentColor is on it reads the parent's `Color`.
    TColor Color() const;
    /// Turns ParentColor off.
    void setColor(TColor c);
    bool ParentColor() const { return m_parentColor; }
    void setParentColor(bool on);
    /// Tooltips shown on hover; follows the parent's `ShowHint` until set.
    bool ShowHint() const;
    void setShowHint(bool on);
    TAlign Align() const { return m_align; }
    void setAlign(TAlign a);
    /// Sizes are held to what the widget can take at its place: 0 up to its
    /// maximum (QWIDGETSIZE_MAX), the far edge still within an int.
    int Width() const { return width(); }
    void setWidth(int w);
    int Height() const { return height(); }
    void setHeight(int h);

    /// Hours are reduced modulo 12 keeping their sign (-13 -> -1). Minutes and
    /// seconds out of 0..59 become 0 while TypeTypeOverUnder is ouNo, and so do
    /// the larger units of the same time; with ouOk they are stored as given.
    int Time1Hour() const { return f.Time1Hour; }
    void setTime1Hour(int v);
    int Time1Minute() const { return f.Time1Minute; }
    void setTime1Minute(int v);
    int Time1Second() const { return f.Time1Second; }
    void setTime1Second(int v);
    int Time2Hour() const { return f.Time2Hour; }
    void setTime2Hour(int v);
    int Time2Minute() const { return f.Time2Minute; }
    void setTime2Minute(int v);
    int Time2Second() const { return f.Time2Second; }
    void setTime2Second(int v);

    /// Turns hand set 1 or 2 by `seconds` (back when negative) from where
    /// its hands point, carrying into the minutes and hours as the geared
    /// hands of a real clock do, and writes the result through the time
    /// setters as hours 0..11, minutes and seconds 0..59.
    void turnHands(int set, qint64 seconds);
    /// Time of a hand set as seconds into twelve hours, where the hands point.
    qint64 shownSeconds(int set) const;

    /// The time of hand set 1 in words, as the accessible name (written) and
    /// description (reading) give it.
    const TimeWords &timeInWords() const { return m_timeWords; }
    quint8 BoardFontSizeHour() const { return f.BoardFontSizeHour; }
    void setBoardFontSizeHour(quint8 v) { assignFontSize(f.BoardFontSizeHour, v); }
    quint8 BoardFontSizeHourAssist() const { return f.BoardFontSizeHourAssist; }
    void setBoardFontSizeHourAssist(quint8 v) { assignFontSize(f.BoardFontSizeHourAssist, v); }
    quint8 BoardFontSizeMinute() const { return f.BoardFontSizeMinute; }
    void setBoardFontSizeMinute(quint8 v) { assignFontSize(f.BoardFontSizeMinute, v); }
    pv::TColor BoardFontColorHour() const { return f.BoardFontColorHour; }
    void setBoardFontColorHour(pv::TColor v) { assign(f.BoardFontColorHour, v); }
    pv::TColor BoardFontColorMinute() const { return f.BoardFontColorMinute; }
    void setBoardFontColorMinute(pv::TColor v) { assign(f.BoardFontColorMinute, v); }
    pv::TColor BoardColor() const { return f.BoardColor; }
    void setBoardColor(pv::TColor v) { assign(f.BoardColor, v); }
    pv::TColor BoardDividedColor() const { return f.BoardDividedColor; }
    void setBoardDividedColor(pv::TColor v) { assign(f.BoardDividedColor, v); }
    pv::TColor Hand1HourColor() const { return f.Hand1HourColor; }
    void setHand1HourColor(pv::TColor v) { assign(f.Hand1HourColor, v); }
    pv::TColor Hand1HourBorderColor() const { return f.Hand1HourBorderColor; }
    void setHand1HourBorderColor(pv::TColor v) { assign(f.Hand1HourBorderColor, v); }
    pv::TColor Hand1MinuteColor() const { return f.Hand1MinuteColor; }
    void setHand1MinuteColor(pv::TColor v) { assign(f.Hand1MinuteColor, v); }
    pv::TColor Hand1MinuteBorderColor() const { return f.Hand1MinuteBorderColor; }
    void setHand1MinuteBorderColor(pv::TColor v) { assign(f.Hand1MinuteBorderColor, v); }
    pv::TColor Hand1SecondColor() const { return f.Hand1SecondColor; }
    void setHand1SecondColor(pv::TColor v) { assign(f.Hand1SecondColor, v); }
    pv::TColor Hand2HourColor() const { return f.Hand2HourColor; }
    void setHand2HourColor(pv::TColor v) { assign(f.Hand2HourColor, v); }
    pv::TColor Hand2HourBorderColor() const { return f.Hand2HourBorderColor; }
    void setHand2HourBorderColor(pv::TColor v) { assign(f.Hand2HourBorderColor, v); }
    pv::TColor Hand2MinuteColor() const { return f.Hand2MinuteColor; }
    void setHand2MinuteColor(pv::TColor v) { assign(f.Hand2MinuteColor, v); }
    pv::TColor Hand2MinuteBorderColor() const { return f.Hand2MinuteBorderColor; }
    void setHand2MinuteBorderColor(pv::TColor v) { assign(f.Hand2MinuteBorderColor, v); }
    pv::TColor Hand2SecondColor() const { return f.Hand2SecondColor; }
    void setHand2SecondColor(pv::TColor v) { assign(f.Hand2SecondColor, v); }
    pv::TTypeBoardCharacterHour TypeBoardCharacterHour() const { return f.TypeBoardCharacterHour; }
    void setTypeBoardCharacterHour(pv::TTypeBoardCharacterHour v) { assign(f.TypeBoardCharacterHour, v); }
    pv::TTypeBoardCharacterHourAssist TypeBoardCharacterHourAssist() const { return f.TypeBoardCharacterHourAssist; }
    void setTypeBoardCharacterHourAssist(pv::TTypeBoardCharacterHourAssist v)
    {
        assign(f.TypeBoardCharacterHourAssist, v);
    }
    pv::TTypeBoardCharacterMinute TypeBoardCharacterMinute() const { return f.TypeBoardCharacterMinute; }
    void setTypeBoardCharacterMinute(pv::TTypeBoardCharacterMinute v) { assign(f.TypeBoardCharacterMinute, v); }
    pv::TTypeBoardScale TypeBoardScale() const { return f.TypeBoardScale; }
    void setTypeBoardScale(pv::TTypeBoardScale v) { assign(f.TypeBoardScale, v); }
    pv::TTypeShowBoard TypeShowBoard() const { return f.TypeShowBoard; }
    void setTypeShowBoard(pv::TTypeShowBoard v) { assign(f.TypeShowBoard, v); }
    pv::TTypeShowHandSecond TypeShowHandSecond() const { return f.TypeShowHandSecond; }
    void setTypeShowHandSecond(pv::TTypeShowHandSecond v) { assign(f.TypeShowHandSecond, v); }
    pv::TTypeShowHandMinute TypeShowHandMinute() const { return f.TypeShowHandMinute; }
    void setTypeShowHandMinute(pv::TTypeShowHandMinute v) { assign(f.TypeShowHandMinute, v); }
    pv::TTypeShowHandHour TypeShowHandHour() const { return f.TypeShowHandHour; }
    void setTypeShowHandHour(pv::TTypeShowHandHour v) { assign(f.TypeShowHandHour, v); }
    pv::TTypeHands2Show TypeHands2Show() const { return f.TypeHands2Show; }
    void setTypeHands2Show(pv::TTypeHands2Show v) { assign(f.TypeHands2Show, v); }
    pv::TTypeDividedColor TypeDividedColor() const { return f.TypeDividedColor; }
    void setTypeDividedColor(pv::TTypeDividedColor v) { assign(f.TypeDividedColor, v); }
    pv::TTypeHandsShape TypeHandsShape() const { return f.TypeHandsShape; }
    void setTypeHandsShape(pv::TTypeHandsShape v) { assign(f.TypeHandsShape, v); }
    pv::TBrushStyle TypeHands1BrushStyle() const { return f.TypeHands1BrushStyle; }
    void setTypeHands1BrushStyle(pv::TBrushStyle v) { assign(f.TypeHands1BrushStyle, v); }
    pv::TBrushStyle TypeHands2BrushStyle() const { return f.TypeHands2BrushStyle; }
    void setTypeHands2BrushStyle(pv::TBrushStyle v) { assign(f.TypeHands2BrushStyle, v); }
    pv::TTypeOverUnder TypeTypeOverUnder() const { return f.TypeTypeOverUnder; }
    void setTypeTypeOverUnder(pv::TTypeOverUnder v) { assign(f.TypeTypeOverUnder, v); }
    quint8 WidthBorderLine() const { return f.WidthBorderLine; }
    void setWidthBorderLine(quint8 v) { assign(f.WidthBorderLine, v); }
    quint8 WidthScale1Minutes() const { return f.WidthScale1Minutes; }
    void setWidthScale1Minutes(quint8 v) { assign(f.WidthScale1Minutes, v); }
    quint8 WidthScale5Minutes() const { return f.WidthScale5Minutes; }
    void setWidthScale5Minutes(quint8 v) { assign(f.WidthScale5Minutes, v); }
    quint8 WidthScaleNoon() const { return f.WidthScaleNoon; }
    void setWidthScaleNoon(quint8 v) { assign(f.WidthScaleNoon, v); }
    quint8 WidthHand1Hour() const { return f.WidthHand1Hour; }
    void setWidthHand1Hour(quint8 v) { assign(f.WidthHand1Hour, v); }
    quint8 WidthHand1Minute() const { return f.WidthHand1Minute; }
    void setWidthHand1Minute(quint8 v) { assign(f.WidthHand1Minute, v); }
    quint8 WidthHand1Second() const { return f.WidthHand1Second; }
    void setWidthHand1Second(quint8 v) { assign(f.WidthHand1Second, v); }
    quint8 WidthHand2Hour() const { return f.WidthHand2Hour; }
    void setWidthHand2Hour(quint8 v) { assign(f.WidthHand2Hour, v); }
    quint8 WidthHand2Minute() const { return f.WidthHand2Minute; }
    void setWidthHand2Minute(quint8 v) { assign(f.WidthHand2Minute, v); }
    quint8 WidthHand2Second() const { return f.WidthHand2Second; }
    void setWidthHand2Second(quint8 v) { assign(f.WidthHand2Second, v); }
    quint8 LineWidthHands1() const { return f.LineWidthHands1; }
    void setLineWidthHands1(quint8 v) { assign(f.LineWidthHands1, v); }
    quint8 LineWidthHands2() const { return f.LineWidthHands2; }
    void setLineWidthHands2(quint8 v) { assign(f.LineWidthHands2, v); }

    /// Diameter of the dial in pixels; recomputed by every resize and every
    /// paint pass. Setting it changes no size.
    int Diameter() const { return f.Diameter; }
    void setDiameter(int v) { assign(f.Diameter, v); }

    /// Room kept clear round the dial and its minute numerals, in pixels on
    /// every side, for a host that needs each numeral's ink inside the
    /// control; 0, as the clock starts, leaves the dial as the published
    /// properties make it. Not published: a host's layout, not a look.
    int faceInset() const { return m_faceInset; }
    void setFaceInset(int pixels);

    /// Face geometry of the last paint pass (FaceLeft and FaceTop also of the
    /// last resize).
    double FaceLeft() const { return double(m_face.left); }
    double FaceTop() const { return double(m_face.top); }
    double FaceRadius() const { return double(m_face.faceRadius); }
    double ScaleRadius() const { return double(m_face.scaleRadius); }

    /// A point of a hand's own frame (across to the left of a hand at twelve,
    /// along towards its tip) turned by the clock angle theta, in pixels from
    /// the face origin, rounded half away from zero.
    qint32 RotateX(qint32 across, qint32 along, double theta) const { return m_face.rotateX(across, along, theta); }
    qint32 RotateY(qint32 across, qint32 along, double theta) const { return m_face.rotateY(across, along, theta); }

    /// The face geometry a pass at the present size computes (the pass
    /// works it out afresh and keeps it for the accessors above).
    FaceGeometry faceGeometry() const;
    /// The published fields as the paint layers read them.
    const Fields &fields() const { return f; }

    /// Whether a font size setter changed one of the three font sizes since
    /// the resize rule last ran, so that they are not the rule's; false
    /// until a setter changes one.
    bool fontSizesSetByHand() const { return m_fontSizesByHand; }

    /// Runs the resize rule for the present size, as a resize on screen
    /// does. Qt sends resize events only to a control on screen; a host that
    /// keeps the clock off screen (pictures, worksheets, the renderer) calls
    /// this after sizing it.
    void applyResizeRule() { Resize(); }

    /// One paint pass onto `painter`: the control's rectangle filled with
    /// its colour, then the dial from the pen, brush and font the last pass
    /// left.
    void paint(QPainter &painter);
    /// One whole paint pass onto any canvas; the background is the caller's.
    void Paint(Canvas &canvas);
    /// The pen, brush and font left by the last pass, which the next starts from.
    CanvasState &canvasState() { return m_canvasState; }

    /// Something a host draws on the face between the board and the
    /// numerals, so that numerals and hands stay on top of it; it must leave
    /// the canvas's pen, brush and font as it found them. None by default,
    /// and a pass without one draws exactly the layers above.
    using OverBoard = std::function<void(Canvas &, const FaceGeometry &)>;
    void setOverBoard(OverBoard draw);

    QSize sizeHint() const override { return {212, 212}; }

Q_SIGNALS:
    /// After every effective setter run and every run of the resize rule.
    void changed();
    void clicked();
    void doubleClicked();

protected:
    /// Called at the end of every effective setter and resize run.
    virtual void Change();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    template <typename T>
    void assign(T &field, T v)
    {
        if (field == v)
            return;
        field = v;
        update();
        Change();
    }
    void assignFontSize(quint8 &field, quint8 v)
    {
        if (field == v)
            return;
        m_fontSizesByHand = true;
        assign(field, v);
    }
    void storeHour(int &hour, int v);
    void storeMinute(int &hour, int &minute, int v);
    void storeSecond(int &hour, int &minute, int &second, int v);
    /// Writes seconds into twelve hours to a hand set through its setters.
    void showSeconds(int set, qint64 seconds);
    /// The accessible name and description: the time of hand set 1 in words.
    void updateAccessibleText();

    void Resize();
    void applyAlign();

    /// Fills m_face for the pass about to be drawn.
    void computeFaceGeometry();

    // The published fields, read by the paint layers.
    Fields f;

    TColor m_color = clWindow;
    bool m_parentColor = true;
    std::optional<bool> m_showHint;
    TAlign m_align = alNone;
    bool m_pressed = false;
    int m_faceInset = 0;
    bool m_fontSizesByHand = false;

    // Face geometry, written by every paint pass (left and top also by
    // construction and the resize rule, which leave the rest as it was).
    FaceGeometry m_face;

    // Scratch storage of the numeral layer.
    TRect NumeralRect;
    QString NumeralText;

    CanvasState m_canvasState;
    OverBoard m_overBoard;
    std::optional<std::array<int, 4>> m_accessibleTime; // what the accessible text says
    TimeWords m_timeWords;
};

} // namespace pv
