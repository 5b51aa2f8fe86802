/*
 * Builds a canvas window: a top-level widget holding a scrolled image view with overlay labels, a
 * button and a progress bar, a foldable tool bar and an information text panel. Mouse events on
 * the image go from CanvasView::forward to imageMouse, which calls the ClickModes handler keyed by
 * the model's butPosXY; Button1MouseUp ends that mode. The style and grid menus change bits or
 * fields of the model, copy the styles into the application settings, refresh the menu checks
 * through MajMenuStyle and redraw through NettoyerWP, which clears and then calls Redessiner.
 * ClickModes, KindButtons, KindListings and KindMenus are process-wide maps that other features
 * fill so that a mode or a canvas kind can supply its own behaviour. NewWP creates, titles, sizes
 * and places a canvas, and InstallCanvasCommands points main-menu commands at the active canvas.
 */
#include "canvas/TWPlot.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/PlaceDialog.h"
#include "app/ScreenPlace.h"
#include "canvas/CanvasUndo.h"
#include "canvas/Dessin.h"
#include "canvas/SymbBatchWindow.h"
#include "canvas/TWPlotCommands.h"
#include "canvas/TWPlotOutput.h"
#include "canvas/UtilDessin.h"
#include "model/UtilGlob.h"
#include "platform/Prompts.h"
#include "platform/QtSurface.h"
#include "platform/QtText.h"
#include "stats3d/DlgContDD.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

namespace ploq {

// The canvas image on screen; it hands its mouse events to the window.
class CanvasView : public QWidget {
public:
    // Mouse tracking makes Qt deliver moves with no button held, so a mode's move handler sees the
    // pointer hover as well as drag.
    explicit CanvasView(TWPlot& plot) : plot_(plot)
    {
        setMouseTracking(true);
        // A click on the picture takes the focus from the information panel.
        setFocusPolicy(Qt::ClickFocus);
    }

    // Fixes the view to the model's image size, so the scroll area scrolls when the image is
    // larger than its area; it must run after the model's image changes size, as SetRayon does.
    void refresh()
    {
        const Size size = plot_.model().imageSize();
        setFixedSize(size.width, size.height);
        update();
    }

protected:
    // Paints nothing unless the model's image is a QtImage, including while the model has no image
    // yet.
    void paintEvent(QPaintEvent*) override
    {
        if (auto* image = dynamic_cast<QtImage*>(plot_.model().image())) {
            QPainter painter(this);
            painter.drawImage(0, 0, image->image());
        }
    }
    // The phase numbers 0 to 3 are the ones imageMouse dispatches on: press, move, release, double
    // click.
    void mousePressEvent(QMouseEvent* e) override { forward(0, e); }
    void mouseMoveEvent(QMouseEvent* e) override { forward(1, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(2, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(3, e); }

private:
    // On a move, e->button() names no button, so the buttons held are read instead; for the other
    // phases it is the button that changed. The third field, read as mouse.left by gridAxisClick,
    // is true whenever the right button is not among them, so a middle click or a move with no
    // button counts as left.
    void forward(int phase, QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        const auto buttons = phase == 1 ? e->buttons() : e->button();
        plot_.imageMouse(phase, {p.x(), p.y(), (buttons & Qt::RightButton) == 0,
                                 (e->modifiers() & Qt::ShiftModifier) != 0,
                                 (e->modifiers() & Qt::ControlModifier) != 0});
    }

    TWPlot& plot_;
};

namespace {

// Positions in styleItems_, which gets one entry per caption of buildStyleMenu, separators
// included; the missing values 2, 6, 10 and 13 are separator rows.
enum StyleItem {
    kItemNet = 0,
    kItemHemisphere = 1,
    kItemPoles = 3,
    kItemTraces = 4,
    kItemPolesAndTraces = 5,
    kItemGraduations = 7,
    kItemCentre = 8,
    kItemDiameters = 9,
    kItemGrid = 11,
    kItemEraseGrid = 12,
    kItemListValues = 14,
    kItemClean = 15,
};

// A null icon falls back to the text, so buttons without a standard icon still show a caption; the
// fixed height keeps every button to the tool bar row.
QToolButton* toolButton(QWidget* parent, const QString& tip, const QIcon& icon,
                        const QString& text = {})
{
    auto* b = new QToolButton(parent);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    if (icon.isNull())
        b->setText(text);
    else
        b->setIcon(icon);
    b->setFixedHeight(kCanvasToolBarHeight);
    return b;
}

QIcon standardIcon(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

// Where a dialog of that width opens beside the canvas, right first unless kind is -1.
Point besideCanvas(const QWidget& canvas, int width, int kind = 1)
{
    // gap and screenWidth go to PlaceDialog; screenWidth is left at its default when the canvas is
    // on no screen.
    Placement p;
    p.kind = kind;
    p.dialogWidth = width;
    p.gap = 1;
    const QRect r = canvas.frameGeometry();
    p.canvas = ScreenRect{r.left(), r.top(), r.width(), r.height()};
    if (const QScreen* screen = canvas.screen())
        p.screenWidth = screen->availableGeometry().width();
    return PlaceDialog(p);
}

// Mode 75: the clicked point, or the record near it, becomes the axis of the grid.
void gridAxisClick(TWPlot& plot, const CanvasMouse& mouse)
{
    // Clicks outside the net, where DirAt gives nothing, and right clicks leave the grid as it
    // was.
    CanvasModel& m = plot.model();
    const std::optional<Direction> clicked = m.DirAt(mouse.x, mouse.y);
    if (!clicked || !mouse.left)
        return;
    // lVal's first entry is not a record: records sit at positions 1 to lNT, hence subspan(1,
    // lNT), and an empty lVal gives an empty span.
    const VarGlob& s = plot.app().settings();
    // Counting and diagram canvases count values they do not hold as records.
    const std::span<const InfoVal> records =
        m.lVal.empty()
            ? std::span<const InfoVal>()
            : std::span<const InfoVal>(m.lVal).subspan(1, static_cast<std::size_t>(m.lNT));
    const ClickedAxis axis = GridAxisFromClick(records, *clicked, {s.FrtS, s.FrtL}, s.ShowDeci);
    // axis.record counts from 1 in that span and 0 when no record was taken; i2 keeps it counting
    // from 0, and with record 0 a symbol marks the clicked point instead.
    m.natGrille = kGridAxed;
    m.ar4 = axis.axis.trend;
    m.ar5 = axis.axis.plunge;
    if (axis.record > 0)
        m.i2 = axis.record - 1;
    plot.appendInfo(GridAxisLine(axis));
    // The canvas is redrawn before the Shift label is written, because NettoyerWP would wipe
    // anything drawn on the image earlier.
    plot.NettoyerWP();
    if (mouse.shift && m.image()) {
        DrawContext ctx = ScreenContext(m, s);
        ctx.CnvsCourant.setFont({s.FontName, 11, false, false, clBlack});
        ctx.CnvsCourant.setBrush({clWhite, BrushStyle::Clear});
        ctx.CnvsCourant.textOut({mouse.x + 6, mouse.y - 6}, axis.label);
        if (axis.record == 0)
            DessinerSymbole(ctx, 22, 16, mouse.x, mouse.y);
        plot.view()->update();
    }
}

} // namespace

// Function-local statics are built on first use, so features in other files can register entries
// without depending on the order of static initialisation.
std::map<int, ClickMode>& ClickModes()
{
    static std::map<int, ClickMode> modes;
    return modes;
}

std::map<int, std::function<void(TWPlot&, bool)>>& KindButtons()
{
    static std::map<int, std::function<void(TWPlot&, bool)>> buttons;
    return buttons;
}

std::map<int, std::function<void(TWPlot&)>>& KindListings()
{
    static std::map<int, std::function<void(TWPlot&)>> listings;
    return listings;
}

std::map<int, std::function<QMenu*(TWPlot&)>>& KindMenus()
{
    static std::map<int, std::function<QMenu*(TWPlot&)>> menus;
    return menus;
}

// The main window is the parent, but Qt::Window makes the canvas a separate top-level window;
// WA_DeleteOnClose deletes it on close, so a pointer kept after close() dangles.
TWPlot::TWPlot(Application& app, int natWP)
    : QWidget(app.mainWindow(), Qt::Window), app_(app), model_(natWP, app.settings())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Plot"));
    imagePanel_ = new QWidget(this);
    scroll_ = new QScrollArea(imagePanel_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_ = new CanvasView(*this);
    scroll_->setWidget(view_);
    scroll_->setBackgroundRole(QPalette::Base);

    label1_ = new QLabel(imagePanel_);
    label2_ = new QLabel(imagePanel_);
    label3_ = new QLabel(imagePanel_);
    // The labels let mouse events through to the view under them, so clicks on a label still reach
    // the active click mode.
    for (QLabel* l : {label1_, label2_, label3_})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    button1_ = new QPushButton(imagePanel_);
    button1_->setFixedSize(45, 22);
    button1_->hide();
    connect(button1_, &QPushButton::clicked, this, [this] {
        // The Shift state is read when the click arrives, since the clicked signal carries no
        // modifiers.
        Button1MouseUp(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    progressBar1_ = new QProgressBar(imagePanel_);
    progressBar1_->hide();

    richEdit1_ = new QTextEdit(this);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    buildToolBar();
    buildStyleMenu();
    buildInfoMenu();
    // The filter is installed on the children that exist at this point, so it comes after the tool
    // bar and menus are built; widgets created later are not filtered.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
}

TWPlot::~TWPlot() { app_.removeWindow(*this); }

// deplier_ is a child of the window rather than of toolBar_, so it can stay visible while the tool
// bar is hidden.
void TWPlot::buildToolBar()
{
    toolBar_ = new QWidget(this);
    auto* row = new QHBoxLayout(toolBar_);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(1);
    auto* fold = toolButton(toolBar_, tr("Fold the tool bar"), standardIcon(QStyle::SP_ArrowDown));
    connect(fold, &QToolButton::clicked, this, [this] { setFolded(true); });
    auto* style = toolButton(toolBar_, tr("Canvas style"), {}, QStringLiteral("Style"));
    connect(style, &QToolButton::clicked, this, [this] {
        // The menu pops up below the image panel, at a fixed offset converted to screen
        // coordinates.
        styleButtonMenu()->popup(mapToGlobal(QPoint(10, imagePanel_->height() + 35)));
    });
    auto* setDiam = toolButton(toolBar_, tr("Give the canvas diameter"), {}, QStringLiteral("set (mm)"));
    connect(setDiam, &QToolButton::clicked, this, &TWPlot::SetDiamClick);
    edit1_ = new QLineEdit(toolBar_);
    edit1_->setFixedSize(44, kCanvasToolBarHeight - 2);
    // Return in the diameter field does the same as the set button.
    connect(edit1_, &QLineEdit::returnPressed, this, &TWPlot::SetDiamClick);
    auto* enlarge = toolButton(toolBar_, tr("Enlarge"), {}, QStringLiteral("+"));
    connect(enlarge, &QToolButton::clicked, this, &TWPlot::SpeedButton1Click);
    auto* reduce = toolButton(toolBar_, tr("Reduce"), {}, QStringLiteral("\u2212"));
    connect(reduce, &QToolButton::clicked, this, &TWPlot::SpeedButton2Click);
    auto* list = toolButton(toolBar_, tr("List the plotted values"),
                            standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(list, &QToolButton::clicked, this, [this] { DoPUMenuStyleCnvs(kItemListValues); });
    auto* clear = toolButton(toolBar_, tr("Clear the information panel"),
                             standardIcon(QStyle::SP_DialogResetButton));
    connect(clear, &QToolButton::clicked, richEdit1_, &QTextEdit::clear);
    for (QWidget* w : std::initializer_list<QWidget*>{fold, style, setDiam, edit1_, enlarge,
                                                      reduce, list, clear})
        row->addWidget(w);
    row->addStretch(1);
    deplier_ = toolButton(this, tr("Unfold the tool bar"), standardIcon(QStyle::SP_ArrowUp));
    connect(deplier_, &QToolButton::clicked, this, [this] { setFolded(false); });
    deplier_->hide();
}

// One entry is pushed for every caption index, separators included, so a StyleItem value indexes
// styleItems_ directly. Index kItemGrid becomes a submenu and its menuAction is stored in its
// place.
void TWPlot::buildStyleMenu()
{
    menuStyleCnvs_ = new QMenu(this);
    const char* captions[] = {"Wulff net", "Upper hemisphere", nullptr,
                              "Surfaces -> poles", "Surfaces -> cyclographic ",
                              "Surfaces -> cyclo + pole", nullptr, "Net graduations",
                              "Display center", "Main diameters", nullptr,
                              "Show stereographic grid", "Erase grid", nullptr,
                              "List plotted values", "Clean"};
    for (int i = 0; i < 16; ++i) {
        if (!captions[i]) {
            styleItems_.push_back(menuStyleCnvs_->addSeparator());
            continue;
        }
        if (i == kItemGrid) {
            gridMenu_ = menuStyleCnvs_->addMenu(QString::fromLatin1(captions[i]));
            styleItems_.push_back(gridMenu_->menuAction());
            continue;
        }
        QAction* a = menuStyleCnvs_->addAction(QString::fromLatin1(captions[i]));
        // Only the pole, trace, graduation, centre and diameter rows are checkable; index 6 in
        // that range is a separator and never reaches this line.
        a->setCheckable(i >= kItemPoles && i <= kItemDiameters);
        connect(a, &QAction::triggered, this, [this, i] { DoPUMenuStyleCnvs(i); });
        styleItems_.push_back(a);
    }
    const char* grids[] = {"Standard", "Polar", "Axed on clicked point", "Axed on a given position",
                           "Indexed grid"};
    // The submenu's position is passed to DoPUMenuGrille; only the indexed-grid entry is
    // checkable, and indexedItem_ keeps it for MajMenuStyle.
    for (int i = 0; i < 5; ++i) {
        QAction* a = gridMenu_->addAction(QString::fromLatin1(grids[i]));
        connect(a, &QAction::triggered, this, [this, i] { DoPUMenuGrille(i); });
        if (i == kGridItemIndexed) {
            a->setCheckable(true);
            indexedItem_ = a;
        }
    }
}

// The panel gets its own edit menu; its selection changes emit menusChanged because describe
// reports canvasInfoSelection.
void TWPlot::buildInfoMenu()
{
    richEdit1_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->addAction(tr("Undo"), richEdit1_, &QTextEdit::undo);
    menu->addAction(tr("Cut"), richEdit1_, &QTextEdit::cut);
    menu->addAction(tr("Copy"), richEdit1_, &QTextEdit::copy);
    menu->addAction(tr("Paste"), richEdit1_, &QTextEdit::paste);
    menu->addAction(tr("Select all"), richEdit1_, &QTextEdit::selectAll);
    connect(richEdit1_, &QTextEdit::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(richEdit1_->mapToGlobal(at)); });
    connect(richEdit1_, &QTextEdit::selectionChanged, this, [this] { emit app_.menusChanged(); });
}

// A kind registered in KindMenus supplies its menu, built by its factory on each call; other kinds
// get the shared style menu.
QMenu* TWPlot::styleButtonMenu()
{
    if (const auto it = KindMenus().find(model_.natWP); it != KindMenus().end())
        return it->second(*this);
    return menuStyleCnvs_;
}

bool TWPlot::isNormal() const { return IsNormalWindow(*this); }

void TWPlot::setTitle(const std::string& title)
{
    title_ = title;
    setWindowTitle(toQString(title));
    emit app_.menusChanged();
}

void TWPlot::describe(AppSnapshot& s) const
{
    s.canvasKind = model_.natWP;
    s.canvasValues = model_.lNT;
    s.canvasInfoFocused = infoFocused();
    s.canvasInfoSelection = richEdit1_->textCursor().hasSelection();
}

bool TWPlot::infoFocused() const
{
    // The window keeps its focus child while another window (the main window's menu) is active.
    return focusWidget() == richEdit1_;
}

// Undo follows the focus: the panel's text history when it has the focus, otherwise the canvas's
// last action. Copy ignores the focus: a panel selection is copied if there is one, otherwise the
// canvas. Cut and Paste always act on the panel, and other commands are ignored.
void TWPlot::runEdit(Cmd command)
{
    const bool inPanel = infoFocused();
    switch (command) {
    case Cmd::EditUndo:
        if (inPanel)
            richEdit1_->undo();
        else
            AnnulerWP(*this);
        break;
    case Cmd::EditCut: richEdit1_->cut(); break;
    case Cmd::EditCopy:
        if (richEdit1_->textCursor().hasSelection())
            richEdit1_->copy();
        else
            CopierWP(*this);
        break;
    case Cmd::EditPaste: richEdit1_->paste(); break;
    default: break;
    }
}

// When the model refuses the new image, a warning is shown and false is returned with nothing else
// touched, so the old radius stays. Otherwise the view is resized before AjusterTaille so the
// layout uses the new image size, then the image is redrawn and the diameter field updated.
bool TWPlot::SetRayon(int radius, bool adjust)
{
    if (!model_.SetRayon(radius, app_.images())) {
        app_.prompts().warning("Canvas size too large, select a smaller value");
        return false;
    }
    view_->refresh();
    if (adjust)
        AjusterTaille(true);
    Redessiner();
    showDiameter();
    return true;
}

// Does nothing without an image. Label1 is updated only for plot kinds and for kinds registered
// with a label; other kinds keep their text. Label1 is right-aligned, so a text of another width
// needs layoutChildren to place it again.
void TWPlot::Redessiner()
{
    if (!model_.image())
        return;
    DrawContext ctx = ScreenContext(model_, app_.settings());
    ctx.CnvsCourant.setFont({app_.settings().FontName, 13, false, false, clBlack});
    const std::string count = ploq::Redessiner(model_, ctx);
    // Diagrams write their scale in Label1, plotted canvases their count.
    if (IsPlotKind(model_.natWP) || CanvasPainters::Registered().label[model_.natWP]) {
        label1_->setText(toQString(count));
        label1_->setVisible(!count.empty());
        label1_->adjustSize();
        layoutChildren();
    }
    view_->update();
    emit redrawn();
}

void TWPlot::showImage()
{
    view_->update();
}

// Anything drawn over the picture (the waiting mark, click labels, marked nodes) disappears here,
// because the image is cleared and fully redrawn.
void TWPlot::NettoyerWP()
{
    model_.EffacerWP();
    Redessiner();
}

// Lets a feature draw straight onto the current image without clearing it; without an image the
// callback is not called.
void TWPlot::drawNow(const std::function<void(const DrawContext&)>& draw)
{
    if (!model_.image())
        return;
    draw(ScreenContext(model_, app_.settings()));
    view_->update();
}

// voirTout resizes the window to the size computed for the image; otherwise only the maximum width
// and the children's places are updated.
void TWPlot::AjusterTaille(bool voirTout)
{
    const bool shown = app_.settings().OptWP != 0;
    const CanvasLayout l = ploq::AjusterTaille(model_.imageSize(), {width(), height()}, shown, voirTout);
    setMaximumWidth(l.maxWidth);
    if (voirTout)
        resize(l.windowWidth, l.windowHeight);
    layoutChildren();
}

// Recomputes the layout from the current window size without voirTout and places every child. With
// the tool bar folded the bar is hidden and deplier_ takes its place; the panel is hidden when it
// gets no height. The progress bar is at least 40 wide: a window 500 wide gives 300, one 220 wide
// gives 40.
void TWPlot::layoutChildren()
{
    const bool shown = app_.settings().OptWP != 0;
    const CanvasLayout l = ploq::AjusterTaille(model_.imageSize(), {width(), height()}, shown, false);
    imagePanel_->setGeometry(0, 0, width(), l.imageAreaHeight);
    scroll_->setGeometry(0, 0, width(), l.imageAreaHeight);
    toolBar_->setGeometry(0, l.toolBarTop, width(), l.toolBarHeight);
    toolBar_->setVisible(shown);
    richEdit1_->setGeometry(0, l.infoTop, width(), l.infoHeight);
    richEdit1_->setVisible(l.infoHeight > 0);
    deplier_->move(0, l.toolBarTop - deplier_->height());
    deplier_->setVisible(!shown);
    label1_->adjustSize();
    // A diagram's label goes to the left, clear of the rose.
    if (model_.natWP == kWPStats2D)
        label1_->move(8, 4);
    else
        label1_->move(width() - label1_->width() - 10 - 14, 4);
    label3_->adjustSize();
    label3_->move(width() - label3_->width() - 10 - 14, l.imageAreaHeight - label3_->height() - 6);
    label2_->move(7, 30);
    progressBar1_->setGeometry(60, 6, std::max(40, width() - 200), 12);
}

void TWPlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

// OptWP is an application setting, so folding here also changes how every other canvas lays itself
// out next time.
void TWPlot::setFolded(bool folded)
{
    app_.settings().OptWP = folded ? 0 : 1;
    AjusterTaille(false);
}

// Label3 names the net and hemisphere from the style bits: with the Wulff bit and the
// lower-hemisphere bit set it reads " W/inf ". The stats-3D and trackdip kinds then hide label3
// and label2 again, and contouring canvases and empty axis diagrams hide label1.
void TWPlot::SetControls()
{
    button1_->move(7, 4);
    const bool diagram = model_.natWP == kWPStats2D || model_.natWP == kWPCircularPlot;
    if (!diagram) {
        const bool wulff = TestBit(model_.lStyleCnvs, kStyleWulff);
        const bool lower = TestBit(model_.lStyleCnvs, kStyleLowerHemisphere);
        label3_->setText(QString::fromLatin1(wulff ? " W/" : " S/") + (lower ? "inf " : "sup "));
        label3_->setVisible(true);
    }
    if (model_.natWP == kWPStats3D || model_.natWP == kWPTrackdip) {
        label3_->hide();
        label2_->hide();
    }
    // An empty diagram has no label; a test diagram's i1 is the kind of its values, 0 for axes.
    if (model_.natWP == kWPContouring
        || (model_.natWP == kWPStats2D && model_.i1 == 0 && model_.lT2D.empty()))
        label1_->hide();
    layoutChildren();
}

// The net and hemisphere rows name the choice the click would switch to: with the Wulff bit set
// the row reads "Schmidt net". Poles is checked only for poles without traces, Traces whenever the
// pole bit is clear, and the combined row when both bits are set. Bits 1, 2 and 3 are the ones
// DoPUMenuStyleCnvs toggles for those rows.
void TWPlot::MajMenuStyle()
{
    const auto item = [this](int i) { return styleItems_[static_cast<std::size_t>(i)]; };
    item(kItemNet)->setText(TestBit(model_.lStyleCnvs, kStyleWulff) ? "Schmidt net" : "Wulff net");
    item(kItemHemisphere)->setText(TestBit(model_.lStyleCnvs, kStyleLowerHemisphere)
                                       ? "Upper hemisphere"
                                       : "Lower hemisphere");
    const bool poles = TestBit(model_.lStylePlot, kInfDrawPole);
    const bool traces = TestBit(model_.lStylePlot, kInfDrawTrace);
    item(kItemPoles)->setChecked(poles && !traces);
    item(kItemTraces)->setChecked(!poles);
    item(kItemPolesAndTraces)->setChecked(poles && traces);
    item(kItemGraduations)->setChecked(TestBit(model_.lStyleCnvs, 2));
    item(kItemCentre)->setChecked(TestBit(model_.lStyleCnvs, 1));
    item(kItemDiameters)->setChecked(TestBit(model_.lStyleCnvs, 3));
    indexedItem_->setChecked(TestBit(model_.lStyleCnvs, kStyleIndexedGrid));
}

// The indexed grid toggles its style bit and redraws only when a grid is drawn. The clicked-axis
// choice redraws nothing: it starts the kModeGridAxis click mode, shows OK and lights the corner,
// and gridAxisClick sets the axis later. Cancelling the axis prompt returns with the grid
// unchanged; in the test an empty answer gives the standard net. Any other entry stores its index
// as natGrille.
void TWPlot::DoPUMenuGrille(int item)
{
    CanvasModel& m = model_;
    switch (item) {
    case kGridItemIndexed:
        SetBit(m.lStyleCnvs, kStyleIndexedGrid, !TestBit(m.lStyleCnvs, kStyleIndexedGrid));
        app_.settings().StyleCnvs = m.lStyleCnvs;
        MajMenuStyle();
        emit app_.menusChanged();
        if (m.natGrille >= kGridStandard)
            NettoyerWP();
        return;
    case kGridItemAxedClicked:
        m.natGrille = kGridAxed;
        SignalClic(true);
        m.butPosXY = kModeGridAxis;
        button1_->setText(QStringLiteral("OK"));
        button1_->show();
        return;
    case kGridItemAxedGiven: {
        const VarGlob& s = app_.settings();
        const Notation notation{s.FrtS, s.FrtL};
        const std::optional<std::string> answer = app_.prompts().askText(
            {"Grid position ", "Orientation of the axis of the grid ?",
             GridAxisDefaultText(notation), besideCanvas(*this, 300)});
        if (!answer)
            return;
        const CanvasGrid grid = GridFromAxisText(*answer, notation);
        m.natGrille = grid.natGrille;
        m.ar4 = grid.ar4;
        m.ar5 = grid.ar5;
        break;
    }
    default: m.natGrille = item; break;
    }
    NettoyerWP();
}

// For ordinary, rotated, code and striae canvases, a net or hemisphere switch sets rChanged and a
// plot style is copied into each record's inf; this walks lVal from 1 to lNT, so lVal must hold
// lNT + 1 entries. Every item, listing and Clean included, then copies both styles into the
// settings, refreshes the menu checks and labels and redraws. In the test, switching to traces
// turns a record's present-and-pole inf into present-and-trace.
void TWPlot::DoPUMenuStyleCnvs(int position)
{
    CanvasModel& m = model_;
    const bool ordinaryFamily = m.natWP == kWPOrdinary || m.natWP == kWPRotated
                                || m.natWP == kWPCodes || m.natWP == kWPStriaeRakes;
    const auto toggle = [&m](int bit) { SetBit(m.lStyleCnvs, bit, !TestBit(m.lStyleCnvs, bit)); };
    const auto restyle = [&m, ordinaryFamily](std::int32_t plotStyle) {
        m.lStylePlot = plotStyle;
        if (ordinaryFamily)
            for (int i = 1; i <= m.lNT; ++i) {
                InfoVal& v = m.lVal[static_cast<std::size_t>(i)];
                v.inf = RestyledInf(v.inf, plotStyle);
            }
    };
    switch (position) {
    case kItemNet:
    case kItemHemisphere:
        toggle(position == kItemNet ? kStyleWulff : kStyleLowerHemisphere);
        m.rChanged = m.rChanged || ordinaryFamily;
        break;
    case kItemPoles: restyle(1 << kInfDrawPole); break;
    case kItemTraces: restyle(1 << kInfDrawTrace); break;
    case kItemPolesAndTraces: restyle(1 << kInfDrawPole | 1 << kInfDrawTrace); break;
    case kItemGraduations: toggle(2); break;
    case kItemCentre: toggle(1); break;
    case kItemDiameters: toggle(3); break;
    case kItemEraseGrid: m.natGrille = -1; break;
    case kItemListValues: ListPlottedValues(*this); break;
    case kItemClean:
    default: break;
    }
    app_.settings().StyleCnvs = m.lStyleCnvs;
    app_.settings().StylePlot = m.lStylePlot;
    MajMenuStyle();
    emit app_.menusChanged();
    NettoyerWP();
    SetControls();
}

// AttenteClic records that a click is awaited; the 12-pixel corner triangle is lime while waiting
// and white otherwise.
void TWPlot::SignalClic(bool on)
{
    model_.AttenteClic = on;
    if (Image* image = model_.image()) {
        FillCornerTriangle(image->surface(), 12, on ? clLime : clWhite);
        view_->update();
    }
    button1_->move(7, 8);
}

// A counting canvas ends node picking and redraws to drop the marks. An ordinary canvas either
// redraws for kModeCleanAfter or calls the mode's end callback with the Shift state, then clears
// the mode, the Ctrl and Shift flags and the waiting mark. Other kinds use their KindButtons
// entry, and an unregistered kind does nothing.
void TWPlot::Button1MouseUp(bool shift)
{
    CanvasModel& m = model_;
    switch (m.natWP) {
    case kWPCounting:
        m.butPosXY = kModeNone;
        button1_->hide();
        label2_->hide();
        m.AttenteClic = false;
        NettoyerWP(); // without the waiting mark and the node marked last
        return;
    case kWPOrdinary:
        if (m.butPosXY == kModeCleanAfter) {
            NettoyerWP();
        } else {
            const auto it = ClickModes().find(m.butPosXY);
            if (it != ClickModes().end() && it->second.end)
                it->second.end(*this, shift);
        }
        button1_->hide();
        m.butPosXY = kModeNone;
        m.lCtrlOn = m.lMajOn = false;
        SignalClic(false);
        return;
    default:
        // The rotated and fault canvases give their button their own meaning.
        if (const auto it = KindButtons().find(m.natWP); it != KindButtons().end())
            it->second(*this, shift);
        return;
    }
}

// With no click mode a double click opens the legend; within a mode it reaches no handler, since
// phase 3 selects up but is then skipped. Phase 2 goes to up, and a mode with no handler for a
// phase ignores it.
void TWPlot::imageMouse(int phase, const CanvasMouse& mouse)
{
    if (phase == 3 && model_.butPosXY == kModeNone) {
        // A double click shows the canvas's symbols as a legend.
        const QPoint at = frameGeometry().topLeft() + QPoint(-24, 23);
        // AfficherBatch may return null, in which case the legend is not tied to this canvas.
        if (TSymbBatch* legend = AfficherBatch(app_, kBatchCanvasLegend, at, model_.lsy, title_))
            legend->setCanvas(this);
        return;
    }
    const auto it = ClickModes().find(model_.butPosXY);
    if (it == ClickModes().end())
        return;
    const ClickMode& mode = it->second;
    const auto& handler = phase == 0 ? mode.down : phase == 1 ? mode.move : mode.up;
    if (handler && phase != 3)
        handler(*this, mouse);
}

// atof gives 0 for text that is not a number, which yields a radius below kMinRadius and the
// minimum-size warning; the field is then reset to the current diameter. In the test, "3" mm is
// refused.
void TWPlot::SetDiamClick()
{
    const std::string text = fromQString(edit1_->text());
    if (text.empty()) {
        app_.prompts().information("Give the canvas diameter (in mm)");
        return;
    }
    const int radius = RadiusForDiameter(std::atof(text.c_str()), app_.settings().PixMM);
    if (radius < kMinRadius) {
        app_.prompts().warning(sformat("The canvas diameter must be at least %d mm",
                                       DiameterShown(kMinRadius, app_.settings().PixMM)));
        showDiameter();
        return;
    }
    SetRayon(radius, true);
}

// Enlarges by a tenth: a radius of 100 becomes 110.
void TWPlot::SpeedButton1Click()
{
    SetRayon(RoundHalfEven(model_.lRc * 1.1), true);
}

void TWPlot::SpeedButton2Click()
{
    // Reduces by a tenth unless that falls below kMinRadius: 20 / 1.1 rounds to 18, so in the test
    // a radius of 20 stays.
    const int radius = RoundHalfEven(model_.lRc / 1.1);
    if (radius < kMinRadius)
        return;
    SetRayon(radius, true);
}

void TWPlot::showDiameter()
{
    edit1_->setText(QString::number(DiameterShown(model_.lRc, app_.settings().PixMM)));
}

void TWPlot::appendInfo(const std::string& line, bool bold, TColor colour, bool italic)
{
    AppendInfoLine(*richEdit1_, line, bold, colour, italic);
}

// On activation the canvas becomes the application's current window and its menu checks and labels
// are rebuilt from its own model. On deactivation any Ctrl or Shift still marked as held is
// released, because its key-up goes to the other window.
bool TWPlot::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        app_.activateWindow(*this);
        MajMenuStyle();
        SetControls();
    }
    // A key let go in another window (the dialog a Ctrl shortcut opened) is let go here too.
    if (e->type() == QEvent::WindowDeactivate) {
        if (model_.lCtrlOn)
            modifierKey(true, false);
        if (model_.lMajOn)
            modifierKey(false, false);
    }
    return QWidget::event(e);
}

// Ctrl paints the 10-pixel corner triangle red while held and white when released. Shift paints it
// green while held; on release the 12-pixel triangle is repainted lime or white after AttenteClic,
// which brings back the waiting mark. Without an image the flags are left unchanged too.
void TWPlot::modifierKey(bool ctrl, bool down)
{
    Image* image = model_.image();
    if (!image)
        return;
    Surface& s = image->surface();
    if (ctrl) {
        model_.lCtrlOn = down;
        FillCornerTriangle(s, 10, down ? clRed : clWhite);
    } else {
        model_.lMajOn = down;
        if (down)
            FillCornerTriangle(s, 10, rgb(0, 128, 0));
        else
            FillCornerTriangle(s, 12, model_.AttenteClic ? clLime : clWhite);
    }
    view_->update();
}

// Runs for the window and each child filtered in the constructor. The panel's focus changes emit
// menusChanged because they move the Undo target; Ctrl and Shift presses and releases, repeats
// excepted, update the modifier marks. Events are passed on to the base class, not consumed.
bool TWPlot::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == richEdit1_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        emit app_.menusChanged();
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift))
            modifierKey(key->key() == Qt::Key_Control, e->type() == QEvent::KeyPress);
    }
    return QWidget::eventFilter(watched, e);
}

void TWPlot::closeEvent(QCloseEvent* event)
{
    // The radius is saved to the settings, which NewWP reads for the next canvas.
    app_.settings().Rc = model_.lRc;
    // Its legend means nothing without it.
    if (auto* legend = qobject_cast<TSymbBatch*>(app_.dialog(kWinSymbBatch));
        legend && legend->canvas() == this)
        legend->close();
    // The contouring dialog is closed only when a dihedra canvas closes.
    if (QWidget* contouring = app_.dialog(kDlgContDD); contouring && model_.natWP == kWPDihedra)
        contouring->close();
    // The canvas leaves the registry before ActiveCanvas is asked, so the dialogs that need a
    // canvas are closed only when no other canvas remains.
    app_.removeWindow(*this);
    if (!ActiveCanvas(app_))
        for (int tag : {kDlgRotate, kDlgDisplayAdd, kDlgChangeSy})
            if (QWidget* d = app_.dialog(tag))
                d->close();
    event->accept();
}

Point BesideCanvas(const QWidget& canvas, int width, int kind)
{
    return besideCanvas(canvas, width, kind);
}

TWPlot* ActiveCanvas(Application& app)
{
    return dynamic_cast<TWPlot*>(app.registry().current(WindowKind::Canvas));
}

// The limit is kMaxWindows canvases, 15 in the tests. A canvas the application refuses is deleted
// directly, as it was never shown. The title counts the canvases of this kind, the new one
// included since it is registered first.
TWPlot* NewWP(Application& app, int natWP, const std::string& source)
{
    WindowRegistry& registry = app.registry();
    if (registry.count(WindowKind::Canvas) >= kMaxWindows) {
        app.prompts().information("Maximum number of canvas reached...");
        return nullptr;
    }
    auto* plot = new TWPlot(app, natWP);
    if (!app.addWindow(*plot)) {
        delete plot;
        app.prompts().error("Error : unsuccesfull canvas creation");
        return nullptr;
    }
    int sameKind = 0;
    for (DataWindow* w : registry.windows(WindowKind::Canvas))
        if (auto* p = dynamic_cast<TWPlot*>(w); p && p->model().natWP == natWP)
            ++sameKind;
    plot->setTitle(CanvasTitle(natWP, sameKind, plot->slot(), source));
    if (natWP == kWPRotated)
        plot->Button1()->setText("fix");
    if (natWP == kWPPTAxes || natWP == kWPDihedra)
        plot->Button1()->setText("faults");
    if (natWP == kWPRotated || natWP == kWPPTAxes || natWP == kWPDihedra)
        plot->Button1()->show();
    // OptWP is shared, so unfolding here also unfolds the tool bar of canvases laid out later.
    app.settings().OptWP = 1; // a new canvas unfolds its tool bar
    // The saved radius is used, raised to kMinRadius; if that image cannot be made, close()
    // deletes the canvas through WA_DeleteOnClose.
    int radius = std::max(app.settings().Rc, kMinRadius);
    if (!plot->SetRayon(radius, true)) {
        plot->close();
        app.prompts().error("Error : unsuccesfull canvas creation");
        return nullptr;
    }
    if (QWidget* main = app.mainWindow()) {
        const QRect m = main->frameGeometry();
        const int k = plot->slot();
        // Canvases cascade from the main window's right edge: slot 3 sits 40 pixels further left
        // and 30 lower than slot 1, which is 73 below the main window's top.
        MoveOnScreen(*plot, {m.left() + m.width() - plot->frameGeometry().width() - 20 * (k - 1),
                             m.top() + 73 + 15 * (k - 1)});
    }
    registry.activate(*plot);
    plot->MajMenuStyle();
    plot->SetControls();
    plot->show();
    emit app.menusChanged();
    return plot;
}

// Registers gridAxisClick as the press handler of kModeGridAxis. The menu handlers capture app by
// reference, so it must outlive the main form.
void InstallCanvasCommands(TForm1& form, Application& app)
{
    ClickModes()[kModeGridAxis] = {gridAxisClick, {}, {}, {}};
    // Grid and erase commands act on the current canvas and create an ordinary one when there is
    // none; if creation fails they do nothing.
    const auto onCanvas = [&app](std::function<void(TWPlot&)> action) {
        return [&app, action] {
            TWPlot* plot = ActiveCanvas(app);
            if (!plot)
                plot = NewWP(app, kWPOrdinary);
            if (!plot)
                return;
            plot->raise();
            action(*plot);
        };
    };
    const std::pair<Cmd, int> grids[] = {
        {Cmd::NetStandard, TWPlot::kGridItemStandard}, {Cmd::NetPolar, TWPlot::kGridItemPolar},
        {Cmd::NetAxedClicked, TWPlot::kGridItemAxedClicked},
        {Cmd::NetAxedGiven, TWPlot::kGridItemAxedGiven}, {Cmd::NetIndexed, TWPlot::kGridItemIndexed}};
    for (const auto& grid : grids) {
        const int item = grid.second;
        form.setHandler(grid.first, onCanvas([item](TWPlot& p) { p.DoPUMenuGrille(item); }));
    }
    QAction* indexed = form.action(Cmd::NetIndexed);
    indexed->setCheckable(true);
    // The indexed-grid check follows the current canvas, or the saved style when no canvas exists.
    QObject::connect(&app, &Application::menusChanged, indexed, [&app, indexed] {
        const TWPlot* plot = ActiveCanvas(app);
        indexed->setChecked(TestBit(plot ? plot->model().lStyleCnvs : app.settings().StyleCnvs,
                                    kStyleIndexedGrid));
    });
    form.setHandler(Cmd::PlotEraseNet, onCanvas([](TWPlot& p) {
        p.model().natGrille = kGridNone;
        p.NettoyerWP();
    }));
    // Clean creates no canvas: with none current it does nothing.
    form.setHandler(Cmd::PlotClean, [&app] {
        if (TWPlot* plot = ActiveCanvas(app)) {
            plot->raise();
            plot->NettoyerWP();
        }
    });
}

} // namespace ploq
