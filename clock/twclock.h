// SPDX-License-Identifier: GPL-3.0-or-later
// TWClock: an analog clock face that shows a chosen time, as a widget.
//
// The face itself is a Face (face.h): a FaceModel with the published fields,
// their setter rules, the resize rule and the geometry, and what a pass
// carries from one to the next. The control owns one and is its view: each
// published property forwards to the model (same names, types and setter
// rules), an effective change repaints and emits changed() once, the size
// is the widget's, and a resize on screen runs the model's resize rule and
// keeps the control square. The background follows the parent's palette
// while ParentColor is on.
//
// The mouse: a click and a double-click are signalled to the host. Turning
// the hands with the pointer and the keys is HandControl's (handcontrol.h),
// which turns them through turnHands(). The clock's accessible name and
// description give the time of hand set 1 in Japanese words (timewords.h).
#pragma once

#include "face.h"
#include "timewords.h"

#include <QWidget>

#include <array>
#include <future>
#include <memory>
#include <optional>

class QPainter;
class QTimer;

namespace pv {

class TWClock : public QWidget
{
    Q_OBJECT

    // In the order the control publishes them (FaceModel's order). Color,
    // ParentColor, ShowHint, Align, Width and Height behave as a host
    // window expects of any control; the others follow the model's rules.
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

    /// The face this control shows, and what its passes carry along.
    const FaceModel &model() const { return m_face.model; }
    /// A copy of the face as shown now (size, background, font), to draw
    /// elsewhere: a picture, a print.
    Face snapshot() const;
    /// Applies `edit` to the model as one change: one repaint and one
    /// changed() when anything changed. The size stays the widget's.
    template <typename Edit>
    void edit(Edit &&edit)
    {
        FaceModel m = m_face.model;
        edit(m);
        setModel(m);
    }

    /// Background of the control; also the colour of the even hour assist
    /// numerals. While ParentColor is on it is the parent's window colour,
    /// where the parent's palette sets one.
    TColor Color() const;
    /// Turns ParentColor off.
    void setColor(TColor c);
    bool ParentColor() const { return m_face.model.ParentColor(); }
    void setParentColor(bool on);
    /// Tooltips shown on hover; off until set.
    bool ShowHint() const { return m_face.model.ShowHint(); }
    void setShowHint(bool on) { m_face.model.setShowHint(on); }
    TAlign Align() const { return m_face.model.Align(); }
    void setAlign(TAlign a);
    /// Sizes are held to what the widget can take at its place: 0 up to its
    /// maximum (QWIDGETSIZE_MAX), the far edge still within an int.
    int Width() const { return width(); }
    void setWidth(int w);
    int Height() const { return height(); }
    void setHeight(int h);

    /// Turns a hand set by `seconds` (back when negative) from where its
    /// hands point, as the geared hands of a real clock turn: one change.
    void turnHands(HandSet set, qint64 seconds)
    {
        applyTime([&] { return m_face.model.turnHands(set, seconds); });
    }
    /// Sets a hand set's time through the hour, minute and second rules:
    /// one change.
    void setTime(HandSet set, DialTime t)
    {
        applyTime([&] { return m_face.model.setTime(set, t); });
    }
    DialTime time(HandSet set) const { return m_face.model.time(set); }

    /// The time of hand set 1 in words, as the accessible name (written) and
    /// description (reading) give it.
    const TimeWords &timeInWords() const { return m_timeWords; }

    // The face's published fields, through the model's setters and their
    // rules (facemodel.h): hours kept to the dial keeping their sign,
    // minutes and seconds refused out of range while TypeTypeOverUnder is
    // ouNo, font sizes marked as set by hand. Diameter is rewritten by every
    // resize and every paint pass; setting it changes no size.
    int Time1Hour() const { return m_face.model.Time1Hour(); }
    void setTime1Hour(int v)
    {
        applyTime([&] { return m_face.model.setTime1Hour(v); });
    }
    int Time1Minute() const { return m_face.model.Time1Minute(); }
    void setTime1Minute(int v)
    {
        applyTime([&] { return m_face.model.setTime1Minute(v); });
    }
    int Time1Second() const { return m_face.model.Time1Second(); }
    void setTime1Second(int v)
    {
        applyTime([&] { return m_face.model.setTime1Second(v); });
    }
    int Time2Hour() const { return m_face.model.Time2Hour(); }
    void setTime2Hour(int v)
    {
        applyTime([&] { return m_face.model.setTime2Hour(v); });
    }
    int Time2Minute() const { return m_face.model.Time2Minute(); }
    void setTime2Minute(int v)
    {
        applyTime([&] { return m_face.model.setTime2Minute(v); });
    }
    int Time2Second() const { return m_face.model.Time2Second(); }
    void setTime2Second(int v)
    {
        applyTime([&] { return m_face.model.setTime2Second(v); });
    }
    quint8 BoardFontSizeHour() const { return m_face.model.BoardFontSizeHour(); }
    void setBoardFontSizeHour(quint8 v) { apply(m_face.model.setBoardFontSizeHour(v)); }
    quint8 BoardFontSizeHourAssist() const { return m_face.model.BoardFontSizeHourAssist(); }
    void setBoardFontSizeHourAssist(quint8 v) { apply(m_face.model.setBoardFontSizeHourAssist(v)); }
    quint8 BoardFontSizeMinute() const { return m_face.model.BoardFontSizeMinute(); }
    void setBoardFontSizeMinute(quint8 v) { apply(m_face.model.setBoardFontSizeMinute(v)); }
    pv::TColor BoardFontColorHour() const { return m_face.model.BoardFontColorHour(); }
    void setBoardFontColorHour(pv::TColor v) { apply(m_face.model.setBoardFontColorHour(v)); }
    pv::TColor BoardFontColorMinute() const { return m_face.model.BoardFontColorMinute(); }
    void setBoardFontColorMinute(pv::TColor v) { apply(m_face.model.setBoardFontColorMinute(v)); }
    pv::TColor BoardColor() const { return m_face.model.BoardColor(); }
    void setBoardColor(pv::TColor v) { apply(m_face.model.setBoardColor(v)); }
    pv::TColor BoardDividedColor() const { return m_face.model.BoardDividedColor(); }
    void setBoardDividedColor(pv::TColor v) { apply(m_face.model.setBoardDividedColor(v)); }
    pv::TColor Hand1HourColor() const { return m_face.model.Hand1HourColor(); }
    void setHand1HourColor(pv::TColor v) { apply(m_face.model.setHand1HourColor(v)); }
    pv::TColor Hand1HourBorderColor() const { return m_face.model.Hand1HourBorderColor(); }
    void setHand1HourBorderColor(pv::TColor v) { apply(m_face.model.setHand1HourBorderColor(v)); }
    pv::TColor Hand1MinuteColor() const { return m_face.model.Hand1MinuteColor(); }
    void setHand1MinuteColor(pv::TColor v) { apply(m_face.model.setHand1MinuteColor(v)); }
    pv::TColor Hand1MinuteBorderColor() const { return m_face.model.Hand1MinuteBorderColor(); }
    void setHand1MinuteBorderColor(pv::TColor v) { apply(m_face.model.setHand1MinuteBorderColor(v)); }
    pv::TColor Hand1SecondColor() const { return m_face.model.Hand1SecondColor(); }
    void setHand1SecondColor(pv::TColor v) { apply(m_face.model.setHand1SecondColor(v)); }
    pv::TColor Hand2HourColor() const { return m_face.model.Hand2HourColor(); }
    void setHand2HourColor(pv::TColor v) { apply(m_face.model.setHand2HourColor(v)); }
    pv::TColor Hand2HourBorderColor() const { return m_face.model.Hand2HourBorderColor(); }
    void setHand2HourBorderColor(pv::TColor v) { apply(m_face.model.setHand2HourBorderColor(v)); }
    pv::TColor Hand2MinuteColor() const { return m_face.model.Hand2MinuteColor(); }
    void setHand2MinuteColor(pv::TColor v) { apply(m_face.model.setHand2MinuteColor(v)); }
    pv::TColor Hand2MinuteBorderColor() const { return m_face.model.Hand2MinuteBorderColor(); }
    void setHand2MinuteBorderColor(pv::TColor v) { apply(m_face.model.setHand2MinuteBorderColor(v)); }
    pv::TColor Hand2SecondColor() const { return m_face.model.Hand2SecondColor(); }
    void setHand2SecondColor(pv::TColor v) { apply(m_face.model.setHand2SecondColor(v)); }
    pv::TTypeBoardCharacterHour TypeBoardCharacterHour() const { return m_face.model.TypeBoardCharacterHour(); }
    void setTypeBoardCharacterHour(pv::TTypeBoardCharacterHour v) { apply(m_face.model.setTypeBoardCharacterHour(v)); }
    pv::TTypeBoardCharacterHourAssist TypeBoardCharacterHourAssist() const
    {
        return m_face.model.TypeBoardCharacterHourAssist();
    }
    void setTypeBoardCharacterHourAssist(pv::TTypeBoardCharacterHourAssist v)
    {
        apply(m_face.model.setTypeBoardCharacterHourAssist(v));
    }
    pv::TTypeBoardCharacterMinute TypeBoardCharacterMinute() const { return m_face.model.TypeBoardCharacterMinute(); }
    void setTypeBoardCharacterMinute(pv::TTypeBoardCharacterMinute v)
    {
        apply(m_face.model.setTypeBoardCharacterMinute(v));
    }
    pv::TTypeBoardScale TypeBoardScale() const { return m_face.model.TypeBoardScale(); }
    void setTypeBoardScale(pv::TTypeBoardScale v) { apply(m_face.model.setTypeBoardScale(v)); }
    pv::TTypeShowBoard TypeShowBoard() const { return m_face.model.TypeShowBoard(); }
    void setTypeShowBoard(pv::TTypeShowBoard v) { apply(m_face.model.setTypeShowBoard(v)); }
    pv::TTypeShowHandSecond TypeShowHandSecond() const { return m_face.model.TypeShowHandSecond(); }
    void setTypeShowHandSecond(pv::TTypeShowHandSecond v) { apply(m_face.model.setTypeShowHandSecond(v)); }
    pv::TTypeShowHandMinute TypeShowHandMinute() const { return m_face.model.TypeShowHandMinute(); }
    void setTypeShowHandMinute(pv::TTypeShowHandMinute v) { apply(m_face.model.setTypeShowHandMinute(v)); }
    pv::TTypeShowHandHour TypeShowHandHour() const { return m_face.model.TypeShowHandHour(); }
    void setTypeShowHandHour(pv::TTypeShowHandHour v) { apply(m_face.model.setTypeShowHandHour(v)); }
    pv::TTypeHands2Show TypeHands2Show() const { return m_face.model.TypeHands2Show(); }
    void setTypeHands2Show(pv::TTypeHands2Show v) { apply(m_face.model.setTypeHands2Show(v)); }
    pv::TTypeDividedColor TypeDividedColor() const { return m_face.model.TypeDividedColor(); }
    void setTypeDividedColor(pv::TTypeDividedColor v) { apply(m_face.model.setTypeDividedColor(v)); }
    pv::TTypeHandsShape TypeHandsShape() const { return m_face.model.TypeHandsShape(); }
    void setTypeHandsShape(pv::TTypeHandsShape v) { apply(m_face.model.setTypeHandsShape(v)); }
    pv::TBrushStyle TypeHands1BrushStyle() const { return m_face.model.TypeHands1BrushStyle(); }
    void setTypeHands1BrushStyle(pv::TBrushStyle v) { apply(m_face.model.setTypeHands1BrushStyle(v)); }
    pv::TBrushStyle TypeHands2BrushStyle() const { return m_face.model.TypeHands2BrushStyle(); }
    void setTypeHands2BrushStyle(pv::TBrushStyle v) { apply(m_face.model.setTypeHands2BrushStyle(v)); }
    pv::TTypeOverUnder TypeTypeOverUnder() const { return m_face.model.TypeTypeOverUnder(); }
    void setTypeTypeOverUnder(pv::TTypeOverUnder v) { apply(m_face.model.setTypeTypeOverUnder(v)); }
    quint8 WidthBorderLine() const { return m_face.model.WidthBorderLine(); }
    void setWidthBorderLine(quint8 v) { apply(m_face.model.setWidthBorderLine(v)); }
    quint8 WidthScale1Minutes() const { return m_face.model.WidthScale1Minutes(); }
    void setWidthScale1Minutes(quint8 v) { apply(m_face.model.setWidthScale1Minutes(v)); }
    quint8 WidthScale5Minutes() const { return m_face.model.WidthScale5Minutes(); }
    void setWidthScale5Minutes(quint8 v) { apply(m_face.model.setWidthScale5Minutes(v)); }
    quint8 WidthScaleNoon() const { return m_face.model.WidthScaleNoon(); }
    void setWidthScaleNoon(quint8 v) { apply(m_face.model.setWidthScaleNoon(v)); }
    quint8 WidthHand1Hour() const { return m_face.model.WidthHand1Hour(); }
    void setWidthHand1Hour(quint8 v) { apply(m_face.model.setWidthHand1Hour(v)); }
    quint8 WidthHand1Minute() const { return m_face.model.WidthHand1Minute(); }
    void setWidthHand1Minute(quint8 v) { apply(m_face.model.setWidthHand1Minute(v)); }
    quint8 WidthHand1Second() const { return m_face.model.WidthHand1Second(); }
    void setWidthHand1Second(quint8 v) { apply(m_face.model.setWidthHand1Second(v)); }
    quint8 WidthHand2Hour() const { return m_face.model.WidthHand2Hour(); }
    void setWidthHand2Hour(quint8 v) { apply(m_face.model.setWidthHand2Hour(v)); }
    quint8 WidthHand2Minute() const { return m_face.model.WidthHand2Minute(); }
    void setWidthHand2Minute(quint8 v) { apply(m_face.model.setWidthHand2Minute(v)); }
    quint8 WidthHand2Second() const { return m_face.model.WidthHand2Second(); }
    void setWidthHand2Second(quint8 v) { apply(m_face.model.setWidthHand2Second(v)); }
    quint8 LineWidthHands1() const { return m_face.model.LineWidthHands1(); }
    void setLineWidthHands1(quint8 v) { apply(m_face.model.setLineWidthHands1(v)); }
    quint8 LineWidthHands2() const { return m_face.model.LineWidthHands2(); }
    void setLineWidthHands2(quint8 v) { apply(m_face.model.setLineWidthHands2(v)); }
    int Diameter() const { return m_face.model.Diameter(); }
    void setDiameter(int v) { apply(m_face.model.setDiameter(v)); }

    /// Room kept clear round the dial and its minute numerals, in pixels on
    /// every side, for a host that needs each numeral's ink inside the
    /// control; 0, as the clock starts, leaves the dial as the published
    /// properties make it. Not published: a host's layout, not a look.
    int faceInset() const { return m_face.inset; }
    void setFaceInset(int pixels);

    /// Face geometry of the last paint pass (FaceLeft and FaceTop also of the
    /// last resize).
    double FaceLeft() const { return double(m_lastGeometry.left); }
    double FaceTop() const { return double(m_lastGeometry.top); }
    double FaceRadius() const { return double(m_lastGeometry.faceRadius); }
    double ScaleRadius() const { return double(m_lastGeometry.scaleRadius); }

    /// A point of a hand's own frame (across to the left of a hand at twelve,
    /// along towards its tip) turned by the clock angle theta, in pixels from
    /// the face origin, rounded half away from zero.
    qint32 RotateX(qint32 across, qint32 along, double theta) const
    {
        return m_lastGeometry.rotateX(across, along, theta);
    }
    qint32 RotateY(qint32 across, qint32 along, double theta) const
    {
        return m_lastGeometry.rotateY(across, along, theta);
    }

    /// The face geometry a pass at the present size computes.
    FaceGeometry faceGeometry() const { return m_face.model.geometry(size(), m_face.inset); }
    /// The published fields as the paint layers read them.
    const Fields &fields() const { return m_face.model.fields(); }

    /// Whether a font size setter changed one of the three font sizes since
    /// the resize rule last ran, so that they are not the rule's; false
    /// until a setter changes one.
    bool fontSizesSetByHand() const { return m_face.model.fontSizesSetByHand(); }

    /// Runs the resize rule for the present size, as a resize on screen
    /// does. Qt sends resize events only to a control on screen.
    void applyResizeRule();

    /// One paint pass onto `painter`: the control's rectangle filled with
    /// its colour, then the dial from the pen, brush and font the last pass
    /// left.
    void paint(QPainter &painter);
    /// One whole paint pass onto any canvas; the background is the caller's.
    void paint(Canvas &canvas);
    /// The pen, brush and font left by the last pass, which the next starts from.
    CanvasState &canvasState() { return m_face.state; }
    /// The picture of the static layers the passes keep (face.h); none
    /// until a pass onto a raster device, and none again after a change of
    /// the look.
    const StaticLayer *staticLayer() const { return m_face.model.staticLayer().get(); }
    /// How long the clock must stay as it is painted before the picture of
    /// its static layers is drawn ahead of the first move of the hands, so
    /// that a drag or a key's first frame finds it; a live resize, a new
    /// size every frame, draws none.
    static constexpr int StaticPictureDelayMs = 200;
    /// Draws the picture of the static layers on a thread of its own, for
    /// a first pass at the control's size onto a window's opaque backing
    /// store: for a window just shown, whose first paint would otherwise
    /// draw every layer (and, the first time text is drawn, load the
    /// fonts). The first paint waits for it and keeps it only when the
    /// face, the pen, brush and font it starts from and the device are
    /// still what it was drawn for. Nothing while the control is hidden.
    void drawAheadOfFirstPaint();

    /// What the host draws on the face between the board and the numerals.
    /// None by default, and a pass without one draws exactly the layers.
    void setOverBoard(OverBoard draw);

    QSize sizeHint() const override { return {212, 212}; }

Q_SIGNALS:
    /// Once after every effective change (a setter, a turn of the hands, an
    /// edit) and every run of the resize rule.
    void changed();
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    /// After a model setter: a repaint and a change notice when it changed.
    /// A setter that changes the look has dropped the picture of the static
    /// layers in the model.
    void apply(bool changed)
    {
        if (!changed)
            return;
        update();
        notifyChanged();
    }
    /// Runs a time setter: when it changed the time, a repaint of where the
    /// live layers were and now are, and a change notice.
    template <typename Set>
    void applyTime(Set &&set)
    {
        const auto before = m_face.liveShapes(size());
        if (!set())
            return;
        update(Face::changedRect(before, m_face.liveShapes(size()), size()));
        notifyChanged();
    }
    /// Takes `m` as the model (the widget's size kept) as one change.
    void setModel(const FaceModel &m);
    /// The accessible text, then changed().
    void notifyChanged();
    /// The accessible name and description: the time of hand set 1 in words.
    void updateAccessibleText();
    void applyAlign();

    Face m_face;
    bool m_pressed = false;
    bool m_inResizeRule = false;
    // Face geometry, written by every paint pass (left and top also by
    // construction and the resize rule, which leave the rest as it was).
    FaceGeometry m_lastGeometry;
    QTimer *m_staticPictureTimer = nullptr;
    /// The picture drawAheadOfFirstPaint() is drawing, and what for.
    struct DrawnAhead
    {
        std::future<std::shared_ptr<const StaticLayer>> picture;
        FaceModel model;
        CanvasState state;
    };
    std::optional<DrawnAhead> m_ahead;
    /// Keeps the picture drawn ahead when it was drawn for the face as it is.
    void takeDrawnAhead();
    std::optional<std::array<int, 4>> m_accessibleTime; // what the accessible text says
    TimeWords m_timeWords;
};

} // namespace pv
