/*
 * Builds the tab pages of this dialog and stores each widget in a member field. The pages are
 * Comandas with a table map, Balcão, Delivery and Monitor Cozinha. The constructor runs the Monta…
 * builders in turn, and the later setup steps find every field already filled. The helper classes
 * keep the window inside a till's screen at a larger type. GradeBotoes reflows fixed-size buttons
 * into as many columns as its width holds, and BarraComandos folds its command row into two. The
 * scroll-box and panel subclasses report sizes that let panels narrow or scroll instead of
 * widening the window. Custom paint code draws table buttons from their "mapa" property and
 * caption, and shrinks button captions until they fit. One style sheet, scoped to #Fundo, colours
 * widgets by object name and by the "cmd", "grupo" and "aberto" properties.
 */
#include "service/FormBalcao.h"

#include "service/FormBalcaoInterno.h"
#include "service/MonitorCozinha.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// ---- Button grid ------------------------------------------------------------

QString LegendaExibida(const QString& legenda)
{
    // Turns "\r\n" into one "\n" first, and only then any lone "\r". In the other order, "A\r\nB"
    // would become "A\n\nB", an empty line inside the caption. For example, "A\r\nB" and "A\rB"
    // both come out as "A\nB".
    QString t = legenda;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// passo_ is the cell size in pixels and serves as both the column step and the row step.
// colunasFixas_ caps the column count when it is above zero; zero or less lets the width alone
// decide.
GradeBotoes::GradeBotoes(int passo, int colunasFixas, QWidget* parent)
    : QWidget(parent), passo_(passo), colunasFixas_(colunasFixas)
{
}

// Only reparents and shows the button; it is not placed until Dispoe runs. A caller that adds
// buttons must call Dispoe afterwards or wait for a width change.
void GradeBotoes::Adiciona(QWidget* botao)
{
    botao->setParent(this);
    botoes_.append(botao);
    botao->show();
}

// Deletes the buttons themselves, not only the list. Setting larguraDisposta_ to -1 makes the next
// resizeEvent lay out again even when the width is unchanged.
void GradeBotoes::Limpa()
{
    qDeleteAll(botoes_);
    botoes_.clear();
    larguraDisposta_ = -1;
}

// Example: width 400 with passo_ 75 holds 5 columns, and colunasFixas_ 6 leaves that at min(6, 5)
// = 5. At width 500 the result is min(6, 6) = 6. A width under one step still gives one column, so
// Dispoe never divides by zero.
int GradeBotoes::Colunas() const
{
    const int cabem = qMax(1, width() / passo_);
    return colunasFixas_ > 0 ? qMin(colunasFixas_, cabem) : cabem;
}

// Places buttons row by row from a 2-pixel margin. Example: 13 buttons, passo_ 75 and 5 columns
// put button 7 at column 2, row 1, that is (152, 77). The row count is (13+4)/5 = 3, so the
// minimum height is 3·75+4 = 229, which is what makes the enclosing scroll area scroll. With no
// buttons the minimum height is 4.
void GradeBotoes::Dispoe()
{
    const int colunas = Colunas();
    for (int i = 0; i < botoes_.size(); ++i)
        botoes_[i]->move((i % colunas) * passo_ + 2, (i / colunas) * passo_ + 2);
    const int linhas = (int(botoes_.size()) + colunas - 1) / colunas;
    larguraDisposta_ = width();
    setMinimumHeight(linhas * passo_ + 4);
}

// Only a width change alters the column count. A height-only resize, including one caused by
// Dispoe's own setMinimumHeight, skips the relayout.
void GradeBotoes::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (width() != larguraDisposta_)
        Dispoe();
}

// ---- Table button -------------------------------------------------------------

namespace {

// The largest bold font, from maior down to menor points, in which the text fits the width.
QFont FonteQueCabe(QFont f, const QString& texto, int largura, int maior, int menor)
{
    f.setBold(true);
    // Sizes are tried from maior down to menor + 1, and menor itself is returned without a test,
    // so the text may still overflow at that size. Example: maior 13 and menor 7 test 13 through
    // 8, then fall back to 7.
    for (int pt = maior; pt > menor; --pt) {
        f.setPointSize(pt);
        if (QFontMetrics(f).horizontalAdvance(texto) <= largura)
            return f;
    }
    f.setPointSize(menor);
    return f;
}

}  // namespace

// Only the width is capped, at 72 pixels, so a layout can squeeze the button below its caption's
// width. The caption then wraps and shrinks in paintEvent instead of being cut.
QSize BotaoQuebra::minimumSizeHint() const
{
    // As narrow as a short word; the height stays what the caption's lines need.
    return QSize(std::min(QToolButton::minimumSizeHint().width(), 72), QToolButton::minimumSizeHint().height());
}

// Draws the frame through the style with the text removed from the option, then draws the caption
// itself so it can wrap and shrink. Qt::TextShowMnemonic keeps the & markers working as underlined
// shortcut letters.
void BotaoQuebra::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString texto = opt.text;
    opt.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    // Inset 4 pixels at each side and 2 at top and bottom, so the text keeps clear of the border.
    const QRect area = rect().adjusted(4, 2, -4, -2);
    constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    QFont fonte = font();
    // Wrapped at blanks first; a caption that still overflows gets a smaller type.
    for (int i = 0; i < 6; ++i) {
        const QRect ocupado = QFontMetrics(fonte).boundingRect(area, kFlags, texto);
        if (ocupado.width() <= area.width() && ocupado.height() <= area.height())
            break;
        // At most six 10% steps, floored at 8 px or 6 pt. Example: 10 pt goes 9 → 8.1 → 7.29 →
        // 6.56 → 6 → 6. A 20 px font goes 18 → 16 → 14 → 12 → 10 → 9. A caption still too big
        // after six steps is drawn at the last size reached.
        if (fonte.pixelSize() > 0)
            fonte.setPixelSize(std::max(8, fonte.pixelSize() * 9 / 10));
        else
            fonte.setPointSizeF(std::max(6.0, fonte.pointSizeF() * 0.9));
    }
    p.setFont(fonte);
    // The pen follows the enabled state explicitly, because the style no longer draws the caption.
    p.setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, kFlags, texto);
}

// Paints the whole table button with a plain QPainter, so the sheet's QToolButton colours do not
// show on it. The state comes from the dynamic property "mapa". The caption comes from text(): a
// name line, then an optional time line.
void BotaoMapa::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString estado = property("mapa").toString();
    const QRectF caixa = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Any other state, including an unset property, draws an empty dashed box and returns. Such a
    // slot shows neither icon nor text.
    if (estado != QLatin1String("ocupado") && estado != QLatin1String("fechado")) {
        p.setPen(QPen(QColor(0xc3, 0xcc, 0xd5), 1, Qt::DashLine));
        p.setBrush(QColor(0xe6, 0xea, 0xef));
        p.drawRoundedRect(caixa, 6, 6);
        return;
    }
    // Blue for "ocupado" and orange for "fechado". Pressed, the fill darkens, and the border is
    // always a shade darker than the current fill.
    const bool preConta = estado == QLatin1String("fechado");
    QColor fundo = preConta ? QColor(0xef, 0x8c, 0x00) : QColor(0x1e, 0x6f, 0xd9);
    if (isDown())
        fundo = fundo.darker(130);
    p.setPen(QPen(fundo.darker(125), 1));
    p.setBrush(fundo);
    p.drawRoundedRect(caixa, 7, 7);

    // With the fixed 65-pixel size from BotoesGrade, the text areas are 59 pixels wide, starting
    // at x 3.
    const int largura = width() - 6;
    const QStringList linhas = text().split(u'\n');
    QString nome = linhas.value(0);
    const QString hora = linhas.value(1);
    // The 16×16 icon sits centred at the top, and the text areas start below it at y 19 or 20.
    icon().paint(&p, QRect((width() - 16) / 2, 4, 16, 16));
    p.setPen(Qt::white);
    // A long name with blanks takes two lines rather than a tiny font.
    QFont f = FonteQueCabe(font(), nome, largura, 13, 7);
    // Example: "MESA VARANDA" with no time line fits only below 9 pt. The first blank becomes a
    // break, giving "MESA" over "VARANDA". The font is then sized, between 11 and 7 pt, for the
    // longer half. A name without a blank, or starting with one (index 0), stays on one line.
    const int espaco = nome.indexOf(u' ');
    if (f.pointSize() < 9 && espaco > 0 && hora.isEmpty()) {
        nome[espaco] = u'\n';
        const QString maior = nome.section(u'\n', 0, 0).size() >= nome.section(u'\n', 1).size()
                                  ? nome.section(u'\n', 0, 0)
                                  : nome.section(u'\n', 1);
        f = FonteQueCabe(font(), maior, largura, 11, 7);
    }
    p.setFont(f);
    // Without a time line, the name takes all the height below the icon. With one, the name gets y
    // 19 to 45 and the time the rest below 45; on a 65-pixel button that is 17 pixels, in a font
    // from 9 down to 6 pt.
    const QRect areaNome = hora.isEmpty() ? QRect(3, 20, largura, height() - 23) : QRect(3, 19, largura, 26);
    p.drawText(areaNome, Qt::AlignCenter, nome);
    if (!hora.isEmpty()) {
        p.setFont(FonteQueCabe(font(), hora, largura, 9, 6));
        p.drawText(QRect(3, 45, largura, height() - 48), Qt::AlignHCenter | Qt::AlignTop, hora);
    }
}

// ---- Looks ------------------------------------------------------------------

namespace {

// The screen's look, set on its inside only: the windows it opens keep their own.
const char* const kEstilo = R"(
#Fundo { background: #e9edf2; }
#Fundo QLabel { font-size: 11pt; color: #263238; }
#Fundo QLineEdit { font-size: 14pt; padding: 2px 6px; border: 1px solid #9aa7b4; border-radius: 4px;
                   background: white; min-height: 30px; }
#Fundo QLineEdit:focus { border: 2px solid #1e6fd9; background: #fffde7; }
#Fundo QLineEdit:disabled { background: #eceff1; color: #78909c; }
#Fundo QLineEdit#Edit1 { font-size: 20pt; font-weight: bold; min-height: 38px; }
#Fundo QComboBox, #Fundo QCheckBox { font-size: 11pt; }
#Fundo QTabBar::tab { font-size: 12pt; font-weight: bold; padding: 8px 16px; min-height: 26px;
                      background: #cfd8e3; border: 1px solid #aab6c3; border-bottom: none;
                      border-top-left-radius: 6px; border-top-right-radius: 6px; margin-right: 2px; }
#Fundo QTabBar::tab:selected { background: #ffffff; color: #0d47a1; }
#Fundo QTabWidget::pane { border: 1px solid #aab6c3; background: #f7f9fb; }
#Fundo QTableWidget { font-size: 11pt; background: white; alternate-background-color: #f1f5f9;
                      gridline-color: #d5dde5; selection-background-color: #1e6fd9; }
#Fundo QHeaderView::section { font-size: 8pt; font-weight: bold; background: #37474f; color: white;
                              padding: 3px 1px; border: none; border-right: 1px solid #546e7a; }
#Fundo QScrollArea { background: #f7f9fb; border: none; }
#Fundo QScrollArea > QWidget > QWidget { background: #f7f9fb; }
#Fundo QGroupBox, #Fundo QFrame#Painel { background: white; border: 1px solid #cfd8dc; border-radius: 6px; }
#Fundo QGroupBox { margin-top: 1.4em; padding-top: 4px; }
#Fundo QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 3px; }
#Fundo QLabel#Titulo { font-size: 10pt; font-weight: bold; color: #546e7a; }

#Fundo QToolButton { font-size: 10pt; font-weight: bold; color: #263238; background: #f4f6f8;
                     border: 1px solid #9aa7b4; border-radius: 6px; padding: 2px; }
#Fundo QToolButton:pressed { background: #cfd8dc; }
#Fundo QToolButton:disabled { color: #a0aab4; background: #e3e7eb; border-color: #c5cdd5; }
#Fundo QToolButton[cmd="go"] { background: #2e7d32; color: white; border-color: #1b5e20; }
#Fundo QToolButton[cmd="go"]:pressed { background: #1b5e20; }
#Fundo QToolButton[cmd="warn"] { background: #ef8f00; color: white; border-color: #c67600; }
#Fundo QToolButton[cmd="info"] { background: #1565c0; color: white; border-color: #0d47a1; }
#Fundo QToolButton[cmd="danger"] { background: #c62828; color: white; border-color: #8e0000; }
#Fundo QToolButton[cmd="go"]:disabled, #Fundo QToolButton[cmd="warn"]:disabled,
#Fundo QToolButton[cmd="info"]:disabled, #Fundo QToolButton[cmd="danger"]:disabled
    { background: #cfd6dd; color: #8795a1; border-color: #b8c2cc; }

#Fundo QToolButton[grupo="1"] { background: #ffffff; color: #37474f; border: 1px solid #90a4ae; font-size: 7pt;
                                padding: 0px; }

#Fundo QLabel#Label14 { font-family: monospace; font-size: 12pt; font-weight: bold; color: #263238; }
#Fundo QLabel#Label12 { font-size: 13pt; font-weight: bold; padding: 2px 8px; border-radius: 4px; }
#Fundo QLabel#Label12[aberto="true"] { color: white; background: #2e7d32; }
#Fundo QLabel#Label12[aberto="false"] { color: white; background: #c62828; }
#Fundo QLabel#Label5 { font-size: 19pt; font-weight: bold; color: #0d47a1; font-family: monospace; }
#Fundo QLabel#Label44 { font-size: 22pt; font-weight: bold; color: #0d47a1; font-family: monospace; }
#Fundo QLabel#Label37 { font-size: 13pt; font-weight: bold; color: #2e7d32; }
#Fundo QLabel#Label9, #Fundo QLabel#Label32 { font-size: 13pt; font-weight: bold; color: #0d47a1; }
#Fundo QLabel#Label62, #Fundo QLabel#Label4 { font-size: 11pt; color: #37474f; }
#Fundo QLabel#Teclado { font-size: 9pt; color: #78909c; min-width: 7em; }
)";

// Pictures of the table buttons: an open table and a pre-billed one.
QPixmap Glifo(bool preConta)
{
    // A 36×36 transparent picture with white shapes, drawn to sit on a coloured table button. The
    // pre-bill version adds orange lines.
    QPixmap p(36, 36);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    if (!preConta) {
        g.drawRoundedRect(QRectF(3, 10, 30, 7), 3, 3);  // table top
        g.drawRect(QRectF(7, 17, 4, 14));               // legs
        g.drawRect(QRectF(25, 17, 4, 14));
    } else {
        QPainterPath recibo;  // a bill with a torn foot
        recibo.moveTo(8, 3);
        recibo.lineTo(28, 3);
        recibo.lineTo(28, 33);
        // Five teeth. For x = 28, 24, 20, 16 and 12 the edge dips to (x−2, 30) and back to (x−4,
        // 33), ending at (8, 33) before closing to the top-left corner.
        for (int x = 28; x > 8; x -= 4) {
            recibo.lineTo(x - 2, 30);
            recibo.lineTo(x - 4, 33);
        }
        recibo.closeSubpath();
        g.drawPath(recibo);
        g.setBrush(QColor(0xf0, 0x8c, 0x00));
        // Four bars, at y 9, 14, 19 and 24.
        for (int y = 9; y <= 24; y += 5)
            g.drawRect(QRectF(12, y, 12, 2));
    }
    return p;
}

QLabel* Titulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    // The object name is the key the style sheet selects on (#Titulo, #Edit1, #Label5 and so on),
    // so a renamed widget loses its look.
    l->setObjectName(QStringLiteral("Titulo"));
    return l;
}

QLineEdit* Campo(const char* nome, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QLabel* Rotulo(const char* nome, const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Every command button is a BotaoQuebra, so its caption wraps and shrinks. NoFocus keeps the
// keyboard focus in the field being typed into when the button is clicked. tipo picks one of the
// sheet's [cmd=...] colours ("go", "warn", "info", "danger"); nullptr keeps the plain look.
QToolButton* Botao(const char* nome, const QString& legenda, const char* tipo, QWidget* parent)
{
    auto* b = new BotaoQuebra(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(legenda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    if (tipo)
        b->setProperty("cmd", QLatin1String(tipo));
    return b;
}

// widgetResizable makes the grid as wide as the viewport. Every width change then reaches
// GradeBotoes::resizeEvent and reflows the columns. With the horizontal bar off, the buttons only
// scroll vertically.
QScrollArea* Rolagem(const char* nome, GradeBotoes* grade, QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setObjectName(QLatin1String(nome));
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setWidget(grade);
    return s;
}

// Builds read-only tables with whole-row, single selection and rows 30 pixels high. larguras may
// be shorter than colunas; the remaining columns keep the default width.
QTableWidget* Grade(const char* nome, const QStringList& colunas, const QList<int>& larguras, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(colunas.size()), parent);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(30);
    // NoFocus stops the table from taking keys away from the fields; DBGrid4 switches this back to
    // ClickFocus.
    g->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras[i]);
    return g;
}

// The three button areas of a touch page: groups, products with their search,
// complements.
struct AreasToque {
    // These are references, so MontaToque writes the new widgets straight into the caller's member
    // pointers. The caller passes them in this field order, which differs from the order of the
    // names array.
    QScrollArea *&grupos, *&produtos, *&complementos;
    QLineEdit*& busca;
    QToolButton*& pesquisa;
};
// nomes gives the object names in this order: groups area, search field, search button, products
// area, complements area. The returned layout has no parent, so the caller must install it.
QVBoxLayout* MontaToque(QWidget* pagina, GradeBotoes* gradeGrupos, const char* const nomes[5], AreasToque a)
{
    auto* toque = new QVBoxLayout;
    toque->addWidget(Titulo(QStringLiteral("Categorias de Produtos"), pagina));
    a.grupos = Rolagem(nomes[0], gradeGrupos, pagina);
    // The spare height is shared by stretch: 2 for groups, 3 for products, 1 for complements.
    toque->addWidget(a.grupos, 2);
    // The titles wrap, so the page narrows with a till's screen.
    QLabel* titulos[] = {qobject_cast<QLabel*>(toque->itemAt(0)->widget()),
                         Titulo(QStringLiteral("Lista de Produtos    /    Pesquisa"), pagina)};
    for (QLabel* t : titulos)
        t->setWordWrap(true);
    toque->addWidget(titulos[1]);
    auto* busca = new QHBoxLayout;
    a.busca = Campo(nomes[1], pagina);
    a.pesquisa = Botao(nomes[2], QStringLiteral("Pesquisar"), "info", pagina);
    a.pesquisa->setMinimumHeight(36);
    busca->addWidget(a.busca, 1);
    busca->addWidget(a.pesquisa);
    toque->addLayout(busca);
    // Products and complements use a 75-pixel step with no column cap; only the groups grid passed
    // in may carry a cap.
    a.produtos = Rolagem(nomes[3], new GradeBotoes(75, 0), pagina);
    toque->addWidget(a.produtos, 3);
    QLabel* complemento = Titulo(QStringLiteral("Complemento de Produtos"), pagina);
    complemento->setWordWrap(true);
    toque->addWidget(complemento);
    a.complementos = Rolagem(nomes[4], new GradeBotoes(75, 0), pagina);
    toque->addWidget(a.complementos, 1);
    // Low enough that a larger type leaves the page on the screen: they scroll.
    for (QScrollArea* area : {a.grupos, a.produtos, a.complementos})
        area->setMinimumHeight(48);
    // Enter in the search field runs the search.
    QObject::connect(a.busca, &QLineEdit::returnPressed, a.pesquisa, &QToolButton::click);
    return toque;
}

// A scroll box that scrolls only up and down, in the page's own background: as
// narrow as its content can be, so a panel in it narrows on a short screen.
class RolagemVertical : public QScrollArea {
public:
    explicit RolagemVertical(QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        // The viewport paints no background, so the page's colour shows through.
        viewport()->setAutoFillBackground(false);
        // A click on a button that takes no focus ("Excluir Item") leaves the
        // focus where it was; the box took it, and kept it after the command.
        setFocusPolicy(Qt::NoFocus);
    }
    // Width = the content's least width + the vertical bar + the frame. Example: content needing
    // 300 pixels and a 15-pixel bar in this frameless box ask for 315. The layout can narrow the
    // box that far but no further, so the content never needs a horizontal bar. The height stays
    // the base class's small value, so the box can shrink and scroll.
    QSize minimumSizeHint() const override
    {
        const QSize m = QScrollArea::minimumSizeHint();
        if (!widget())
            return m;
        const int conteudo = std::max(widget()->minimumSizeHint().width(), widget()->minimumWidth());
        return QSize(conteudo + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), m.height());
    }
};

// A scroll box that asks for its whole content's room and scrolls only when the
// window cannot give it (QScrollArea alone asks for a fixed number of lines).
class RolagemInteira : public RolagemVertical {
public:
    using RolagemVertical::RolagemVertical;
    // Asks for the content's full preferred size plus the frame. A layout with room gives it
    // everything, and the bar appears only when the window is too short.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int borda = 2 * frameWidth();
        return widget()->sizeHint() + QSize(borda, borda);
    }

protected:
    // A field shown or hidden inside (the size list) changes the room asked for.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // QScrollArea watches its content widget through this filter. A LayoutRequest there means
        // the content's hint may have changed, and updateGeometry makes the outer layout read
        // sizeHint again. The event is still passed on to the base class.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        return RolagemVertical::eventFilter(o, e);
    }
};

// A panel as wide as its maximum while the screen has room; on a short screen
// (a larger type) narrower, down to what its content needs.
class PainelLargura : public QFrame {
public:
    using QFrame::QFrame;
    // Example: with a maximum width of 300 the preferred width is 300, whatever the content asks.
    // The layout gives 300 while there is room and narrows the panel toward its minimum hint only
    // when there is not. Without a maximum, the plain QFrame hint stands.
    QSize sizeHint() const override
    {
        QSize s = QFrame::sizeHint();
        if (maximumWidth() < QWIDGETSIZE_MAX)
            s.setWidth(maximumWidth());
        return s;
    }
};

// The command bar: one row of buttons while each gets its least width, two rows
// of wider buttons when the screen is narrower (a larger type), so that every
// command stays whole on the screen rather than the window growing past it.
class BarraComandos : public QFrame {
public:
    using QFrame::QFrame;
    static constexpr int kLargura = 80;  // a button's least width in one row
    static constexpr int kAltura = 76;   // a button's height in one row
    static constexpr int kEspaco = 6;

    // Buttons are placed by resizeEvent, not by a layout. The order of calls is their order on the
    // bar.
    void Adiciona(QToolButton* b)
    {
        b->setParent(this);
        b->setMinimumWidth(kLargura);
        botoes_ << b;
    }
    // Worked for the 11 buttons MontaBarra adds. The preferred width is one row, 11·(80+6)−6 =
    // 940. The least width is two rows of 6, 6·86−6 = 510. Both heights follow the current row
    // count.
    QSize sizeHint() const override { return QSize(Largura(1, kLargura), Altura()); }
    QSize minimumSizeHint() const override { return QSize(Largura(2, kLargura), Altura()); }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        // The row count changes the height the bar asks for. updateGeometry makes the layout,
        // which holds the bar at a fixed vertical size, fetch the new sizeHint.
        const int linhas = width() >= Largura(1, kLargura) ? 1 : 2;
        if (linhas != linhas_) {
            linhas_ = linhas;
            updateGeometry();  // the height changes with the rows
        }
        const int porLinha = PorLinha(linhas_);
        // Buttons share the width equally, rounded down. Example: width 1000 in one row gives
        // (1000−60)/11 = 85 pixels each. Width 800 in two rows of 6 gives (800−30)/6 = 128, and
        // the second row holds 5.
        const int largura = (width() - (porLinha - 1) * kEspaco) / porLinha;
        const int altura = AlturaBotao();
        for (int i = 0; i < botoes_.size(); ++i)
            botoes_[i]->setGeometry((i % porLinha) * (largura + kEspaco), kEspaco + (i / porLinha) * (altura + kEspaco),
                                    largura, altura);
    }

private:
    // Ceiling division: 11 buttons over 2 rows gives 6 per row.
    int PorLinha(int linhas) const { return (int(botoes_.size()) + linhas - 1) / linhas; }
    int Largura(int linhas, int botao) const { return PorLinha(linhas) * (botao + kEspaco) - kEspaco; }
    // In two rows a button is as high as its caption's lines need (and no lower
    // than a finger), so the screen loses little height for the second row.
    int AlturaBotao() const
    {
        if (linhas_ == 1)
            return kAltura;
        int altura = 48;
        for (QToolButton* b : botoes_)
            altura = std::max(altura, b->QToolButton::minimumSizeHint().height());
        return std::min(altura, kAltura);
    }
    // One row is 6 + 76 = 82 pixels high. Two rows of 48-pixel buttons are 6 + 2·54 − 6 = 108.
    int Altura() const { return kEspaco + linhas_ * (AlturaBotao() + kEspaco) - kEspaco; }

    QList<QToolButton*> botoes_;
    // Starts at one row; only resizeEvent changes it.
    int linhas_ = 1;
};

QFrame* Painel(const char* nome, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(nome));
    return f;
}

}  // namespace

const QString TFormBalcao::kCaixaFechadoFavor =
    QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
const QString TFormBalcao::kCaixaEstaFechado =
    QStringLiteral("  Caixa esta fechado... ") + QStringLiteral("\n\r") + QStringLiteral("Abrir caixa para continuar ");
// Built once at static initialisation, with kTamanhoNomeMesa filled in as the %1 limit.
const QString TFormBalcao::kNomeLongo =
    QStringLiteral("  Nome da mesa/comanda muito longo: no máximo %1 caracteres.  ").arg(kTamanhoNomeMesa);
const QString TFormBalcao::kAcessoNegado = QStringLiteral("       Acesso não autorizado         ");
const QString TFormBalcao::kUsuarioNegado = QStringLiteral("     Usuario não autorizado      ");

// ---- Building the window ------------------------------------------------------

TFormBalcao::TFormBalcao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBalcao"));
    setWindowTitle(QStringLiteral("Ombrix20"));
    // These flags make the dialog a normal top-level window with title, system menu, minimize,
    // maximize and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // 1280×800 is the size the window returns to when un-maximized; it opens maximized.
    resize(1280, 800);
    setWindowState(Qt::WindowMaximized);
    // MontaTela creates every widget and member first, so MontaToqueAreas, MontaBalanca and
    // FormCreate run on a complete widget tree.
    MontaTela();
    MontaToqueAreas();
    MontaBalanca();
    FormCreate();
}

TFormBalcao::~TFormBalcao()
{
    // qApp may already be gone when the form is destroyed during shutdown, hence the check.
    if (qApp)
        qApp->removeEventFilter(this);
}

void TFormBalcao::MontaTela()
{
    // No margins or spacing, so the menu bar and the styled background fill the dialog.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar is a child of the dialog, not of Fundo, so kEstilo does not reach it; it
    // carries its own sheet.
    MainMenu1->setStyleSheet(QStringLiteral("QMenuBar { font-size: 11pt; padding: 2px; } "
                                            "QMenuBar::item { padding: 6px 12px; } QMenu { font-size: 11pt; } "
                                            "QMenu::item { padding: 6px 24px; }"));
    raiz->setMenuBar(MainMenu1);

    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("Fundo"));
    // Without WA_StyledBackground, a plain QWidget ignores the #Fundo background rule.
    fundo->setAttribute(Qt::WA_StyledBackground);
    fundo->setStyleSheet(QLatin1String(kEstilo));
    raiz->addWidget(fundo);
    auto* lay = new QVBoxLayout(fundo);
    lay->setContentsMargins(6, 6, 6, 6);

    // Templates that lend their look; never shown.
    btlivre = Botao("btlivre", QStringLiteral("."), nullptr, fundo);
    BtOcupado = Botao("BtOcupado", QString(), nullptr, fundo);
    // The two templates carry the pictures from Glifo: the open table and the pre-billed one.
    BtOcupado->setIcon(QIcon(Glifo(false)));
    BtFechado = Botao("BtFechado", QString(), nullptr, fundo);
    BtFechado->setIcon(QIcon(Glifo(true)));
    botoes = Botao("botoes", QString(), nullptr, fundo);
    botoes->setFixedSize(74, 74);
    BitBtn24 = new QPushButton(fundo);
    BitBtn24->setObjectName(QStringLiteral("BitBtn24"));
    AtuaMesa = new QPushButton(fundo);
    AtuaMesa->setObjectName(QStringLiteral("AtuaMesa"));
    // Hidden but kept as members. BitBtn24 and AtuaMesa have their handlers connected just below.
    for (QWidget* w : std::initializer_list<QWidget*>{btlivre, BtOcupado, BtFechado, botoes, BitBtn24, AtuaMesa})
        w->hide();
    connect(BitBtn24, &QPushButton::clicked, this, &TFormBalcao::BitBtn24Click);
    connect(AtuaMesa, &QPushButton::clicked, this, &TFormBalcao::AtuaMesaClick);

    // The page builders run before any tab is added, so each member they set exists once the pages
    // are in place. The & in a tab title makes the next letter its Alt shortcut.
    PageControl1 = new QTabWidget(fundo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = MontaComandas();
    TabSheet2 = MontaBalcao();
    TabSheet8 = MontaDelivery();
    TabSheet7 = MontaMonitor();
    PageControl1->addTab(TabSheet1, QStringLiteral("|  Co&mandas  |"));
    PageControl1->addTab(TabSheet2, QStringLiteral("|  &Balcão  |"));
    PageControl1->addTab(TabSheet8, QStringLiteral("| Delivery |"));
    PageControl1->addTab(TabSheet7, QStringLiteral("Monitor Cozinha"));
    lay->addWidget(PageControl1);
    // The period state stays in sight on every page.
    auto* canto = new QWidget(PageControl1);
    auto* hc = new QHBoxLayout(canto);
    hc->setContentsMargins(0, 0, 4, 4);
    Teclado = Rotulo("Teclado", QStringLiteral("[ F3 ] Habilitar teclado virtual"), canto);
    Label14 = Rotulo("Label14", QString(), canto);
    Label12 = Rotulo("Label12", QString(), canto);
    // Narrow beside the page tabs on a 1024-pixel screen: the hint wraps into two
    // lines (no narrower: the tab bar's height holds no more), the period's number
    // stands over its state.
    Teclado->setWordWrap(true);
    Teclado->setMaximumWidth(170);
    hc->addWidget(Teclado);
    hc->addSpacing(8);
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(0);
    caixa->addWidget(Label14, 0, Qt::AlignRight);
    caixa->addWidget(Label12, 0, Qt::AlignRight);
    hc->addLayout(caixa);
    PageControl1->setCornerWidget(canto, Qt::TopRightCorner);
    // PageControl2 is created inside MontaComandas (through MontaMapas), so its connection below
    // must stay after that call to connect a real object.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });

    MontaMenus();

    // The timers are configured here but not started, at 100 ms, 500 ms and 1 s.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TFormBalcao::Timer1Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(500);
    connect(Timer3, &QTimer::timeout, this, &TFormBalcao::Timer3Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(1000);
    connect(Timer4, &QTimer::timeout, this, &TFormBalcao::Timer4Timer);
    // A zero-interval single shot. Starting it again before it fires restarts it, so several
    // requests in one event-loop pass rebuild the groups only once, after the current event has
    // finished.
    gruposTimer_ = new QTimer(this);
    gruposTimer_->setSingleShot(true);
    gruposTimer_->setInterval(0);
    connect(gruposTimer_, &QTimer::timeout, this, &TFormBalcao::MontaGrupos);
}

QWidget* TFormBalcao::MontaComandas()
{
    // The page is built without a parent; addTab in MontaTela takes it.
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    auto* corpo = new QHBoxLayout;
    v->addLayout(corpo, 1);

    // Left panel: the comanda being served.
    Panel7 = Painel("Panel7", pagina);
    auto* esq = new QVBoxLayout(Panel7);
    esq->setContentsMargins(0, 0, 0, 0);
    esq->setSpacing(6);

    // Grid layout, top to bottom. Rows 0–3 hold the titles and fields "Mesa / Comanda" and
    // "Garçon", then Codigo, Quant. and Coz. Row 4 stays empty. Rows 5–9 hold Valor and
    // Complementos, the product name, the options and the complement amount. Column 3 holds the
    // confirm button from row 2 down.
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(6);
    campos->setVerticalSpacing(1);
    Edit1 = Campo("Edit1", Panel7);
    Edit1->setToolTip(QStringLiteral("Mesa ou comanda"));
    Edit2 = Campo("Edit2", Panel7);
    campos->addWidget(Titulo(QStringLiteral("Mesa / Comanda"), Panel7), 0, 0, 1, 2);
    campos->addWidget(Titulo(QStringLiteral("Garçon"), Panel7), 0, 2, 1, 2);
    campos->addWidget(Edit1, 1, 0, 1, 2);
    campos->addWidget(Edit2, 1, 2, 1, 2);

    Edit3 = Campo("Edit3", Panel7);
    Edit3->setToolTip(QStringLiteral("Tecle 0 [Zero] para procurar produto ou o Codigo do produto"));
    Edit4 = Campo("Edit4", Panel7);
    Edit4->setToolTip(QStringLiteral("Informe a quantidade vendida"));
    Edit6 = Campo("Edit6", Panel7);
    Edit6->setToolTip(QStringLiteral("Marque 1 para imprimir na impressora da cozinha\r\nou 0 para não imprimir, "
                                     "Informe impressora 5 para imprimir na impressora 1 e 2"));
    campos->addWidget(Titulo(QStringLiteral("Codigo"), Panel7), 2, 0);
    campos->addWidget(Titulo(QStringLiteral("Quant."), Panel7), 2, 1);
    campos->addWidget(Titulo(QStringLiteral("Coz"), Panel7), 2, 2);
    campos->addWidget(Edit3, 3, 0);
    campos->addWidget(Edit4, 3, 1);
    campos->addWidget(Edit6, 3, 2);

    Label27 = Rotulo("Label27", QStringLiteral("Pizza"), Panel7);
    ComboBox1 = new QComboBox(Panel7);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Hidden; they are laid out in the size row on the right side of the page, not in this grid.
    Label27->hide();
    ComboBox1->hide();

    Edit5 = Campo("Edit5", Panel7);
    Edit44 = Campo("Edit44", Panel7);
    Edit44->setToolTip(QStringLiteral("Clique com o mouse para marcar os itens que deseja"));
    campos->addWidget(Titulo(QStringLiteral("Valor"), Panel7), 5, 0);
    campos->addWidget(Titulo(QStringLiteral("Complementos"), Panel7), 5, 1, 1, 2);
    campos->addWidget(Edit5, 6, 0);
    SpeedButton30 = Botao("SpeedButton30", QStringLiteral("+"), "info", Panel7);
    SpeedButton30->setToolTip(QStringLiteral("Incluir Complementos"));
    SpeedButton30->setFixedSize(36, 36);
    auto* linha44 = new QHBoxLayout;
    linha44->setSpacing(4);
    linha44->addWidget(Edit44, 1);
    linha44->addWidget(SpeedButton30);
    campos->addLayout(linha44, 6, 1, 1, 2);

    // The product's name (or the search prompt) has the panel's whole width; the
    // add-ons' amount has a row of its own under the options.
    Label9 = Rotulo("Label9", QStringLiteral("Nome do Produto"), Panel7);
    Label9->setMinimumHeight(26);
    campos->addWidget(Label9, 7, 0, 1, 4);
    Label77 = Rotulo("Label77", QStringLiteral("0,00"), Panel7);

    auto* opcoes = new QHBoxLayout;
    CheckBox5 = new QCheckBox(QStringLiteral(" Venda Automatica"), Panel7);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    CheckBox2 = new QCheckBox(QStringLiteral("Ativar Promoção"), Panel7);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    opcoes->addWidget(CheckBox5);
    opcoes->addWidget(CheckBox2);
    opcoes->addStretch();
    campos->addLayout(opcoes, 8, 0, 1, 4);
    auto* complemento = new QHBoxLayout;
    // Kept in a member so the row can still be reached after the build.
    linhaComplemento_ = complemento;
    complemento->addStretch();
    complemento->addWidget(Titulo(QStringLiteral("Complemento R$"), Panel7));
    complemento->addWidget(Label77);
    campos->addLayout(complemento, 9, 0, 1, 4);

    // The confirm button stands beside the item fields, as large as they are.
    SpeedButton31 = Botao("SpeedButton31", QString(), "go", Panel7);
    SpeedButton31->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    SpeedButton31->setFixedWidth(112);
    SpeedButton31->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    // The button spans rows 2–6 of column 3; its Expanding height fills those rows while it stays
    // 112 pixels wide. Column stretches of 3:2:2 share the remaining width, and column 3 gets
    // none.
    campos->addWidget(SpeedButton31, 2, 3, 5, 1);
    campos->setColumnStretch(0, 3);
    campos->setColumnStretch(1, 2);
    campos->setColumnStretch(2, 2);
    esq->addLayout(campos);

    // The heading tells how an add-on is chosen: nothing else on the page does.
    DBGrid4 = Grade("DBGrid4", {QStringLiteral("X"), QStringLiteral("Produto (duplo clique escolhe)")}, {30, 200},
                    Panel7);
    DBGrid4->horizontalHeader()->setStretchLastSection(true);
    // Equal minimum and maximum pin the height at 75; the Expanding policy then matters only for
    // the width.
    DBGrid4->setMinimumHeight(75);
    DBGrid4->setMaximumHeight(75);
    DBGrid4->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Clicked to take the space key that marks an add-on.
    DBGrid4->setFocusPolicy(Qt::ClickFocus);
    DBGrid4->hide();

    // Starting widths of 75, 35, 141, 35 and 55. The name column stretches, and columns 1, 3 and 4
    // follow their contents.
    DBGrid3 = Grade("DBGrid3",
                    {QStringLiteral("CODIGO"), QStringLiteral("GARC"), QStringLiteral("NOMEP"), QStringLiteral("QTDE"),
                     QStringLiteral("TOTAL")},
                    {75, 35, 141, 35, 55}, Panel7);
    DBGrid3->horizontalHeader()->setMinimumSectionSize(30);
    DBGrid3->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // A total never shows cut, nor do the short headings.
    for (int c : {1, 3, 4})
        DBGrid3->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The horizontal bar stays off; the stretching name column gives way instead of the table
    // scrolling sideways.
    DBGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    esq->addWidget(DBGrid3, 1);

    // Status line: waiter, opening time, advance and total.
    Panel1 = Painel("Panel1", Panel7);
    auto* st = new QGridLayout(Panel1);
    st->setContentsMargins(8, 4, 8, 4);
    st->setVerticalSpacing(0);
    Label62 = Rotulo("Label62", QString(), Panel1);
    Label4 = Rotulo("Label4", QString(), Panel1);
    Label37 = Rotulo("Label37", QStringLiteral("0,00"), Panel1);
    Label5 = Rotulo("Label5", QString(), Panel1);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SpeedButton21 = Botao("SpeedButton21", QString(), "danger", Panel1);
    SpeedButton21->setMinimumSize(104, 56);
    st->addWidget(Label62, 0, 0, 1, 2);
    st->addWidget(Label4, 0, 2, 1, 2);
    st->addWidget(Titulo(QStringLiteral("Pag Antecipado"), Panel1), 1, 0);
    st->addWidget(Label37, 2, 0);
    st->addWidget(Titulo(QStringLiteral("Total da comanda"), Panel1), 1, 1, 1, 2, Qt::AlignRight);
    st->addWidget(Label5, 2, 1, 1, 2);
    st->addWidget(SpeedButton21, 1, 3, 2, 1);
    // Column 1 takes the spare width, so the total sits on the right and the red button keeps its
    // size.
    st->setColumnStretch(1, 1);
    esq->addWidget(Panel1);

    Edit7 = Campo("Edit7", Panel7);
    Edit7->hide();
    SpeedButton6 = Botao("SpeedButton6", QStringLiteral("Ativar Promoção"), nullptr, Panel7);
    SpeedButton11 = Botao("SpeedButton11", QString(), nullptr, Panel7);
    SpeedButton12 = Botao("SpeedButton12", QString(), nullptr, Panel7);
    Botaoacomp = Botao("Botaoacomp", QString(), nullptr, Panel7);
    BitBtn1 = new QPushButton(Panel7);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(Panel7);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn1, BitBtn3}) {
        // In a QDialog, an auto-default push button becomes the default while it has focus, and
        // Enter would click it.
        b->setAutoDefault(false);
        // Focus targets outside the visible area, as the fields' Enter order reaches them.
        b->setGeometry(-200, -200, 10, 10);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton6, SpeedButton11, SpeedButton12, Botaoacomp})
        w->hide();
    Label13 = Rotulo("Label13", QString(), Panel7);
    Label13->hide();

    // Should the panel still need more than a till's screen leaves (a larger type),
    // it scrolls inside the page: the window and its command bar stay on the screen.
    auto* rolagem = new RolagemVertical(pagina);
    rolagem->setObjectName(QStringLiteral("RolagemPanel7"));
    rolagem->setWidget(Panel7);
    // 450 pixels wide while the screen has room; narrower, down to what its fields
    // need, when a larger type leaves less (a scroll bar narrows the fields too).
    constexpr int kLargura = 450;
    // The box is capped so the page gives the rest of the width to the map side. The panel is
    // capped so it never stretches beyond the box.
    rolagem->setMaximumWidth(kLargura);
    Panel7->setMaximumWidth(kLargura);
    corpo->addWidget(rolagem);
    // The size list and the add-on list stand over the table map, whose buttons
    // scroll: shown or opened they take their rows from the map, never from the
    // comanda's fields and items, and never grow the window past the screen.
    auto* direita = new QVBoxLayout;
    direita->setSpacing(6);
    auto* tamanhos = new QHBoxLayout;
    tamanhos->addWidget(Label27);
    tamanhos->addWidget(ComboBox1, 1);
    tamanhos->addStretch(1);
    direita->addLayout(tamanhos);
    direita->addWidget(DBGrid4, 1);
    direita->addWidget(MontaMapas(), 1);
    corpo->addLayout(direita, 1);
    v->addWidget(MontaBarra());

    // "Numeração Pedido Cozinha": a small panel over the page.
    Panel9 = Painel("Panel9", pagina);
    Panel9->setStyleSheet(QStringLiteral("QFrame#Panel9 { background: white; border: 2px solid #1e6fd9; "
                                         "border-radius: 8px; }"));
    auto* v9 = new QVBoxLayout(Panel9);
    v9->addWidget(Titulo(QStringLiteral("Numeração Pedido Cozinha"), Panel9));
    Edit41 = Campo("Edit41", Panel9);
    v9->addWidget(Edit41);
    Button7 = new QPushButton(QStringLiteral("Fechar"), Panel9);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button4 = new QPushButton(Panel9);
    Button4->setObjectName(QStringLiteral("Button4"));
    // Auto-default is off, so Enter in Edit41 does not press either button.
    for (QPushButton* b : {Button7, Button4})
        b->setAutoDefault(false);
    Button4->hide();
    v9->addWidget(Button7);
    Panel9->setFixedSize(280, 150);
    Panel9->hide();
    return pagina;
}

QWidget* TFormBalcao::MontaMapas()
{
    // Created without a parent; adding it to the right-hand layout in MontaComandas reparents it.
    PageControl2 = new QTabWidget;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));

    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    auto* v5 = new QVBoxLayout(TabSheet5);
    v5->setContentsMargins(4, 4, 4, 4);
    // A 66-pixel step for 65-pixel buttons leaves a 1-pixel gap, on top of the 2-pixel margin from
    // Dispoe.
    grade3_ = new GradeBotoes(66, 0);
    ScrollBox3 = Rolagem("ScrollBox3", grade3_, TabSheet5);
    v5->addWidget(ScrollBox3);

    TabSheet6 = new QWidget;
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    auto* h6 = new QHBoxLayout(TabSheet6);
    h6->setContentsMargins(4, 4, 4, 4);
    // PainelLargura asks for its maximum width when one is set, and can narrow toward its
    // content's need.
    Panel25 = new PainelLargura(TabSheet6);
    Panel25->setObjectName(QStringLiteral("Panel25"));
    auto* v25 = new QVBoxLayout(Panel25);
    v25->setContentsMargins(0, 0, 0, 0);
    v25->addWidget(Titulo(QStringLiteral("Comandas/Mesas"), Panel25));
    grade2_ = new GradeBotoes(66, 0);
    ScrollBox2 = Rolagem("ScrollBox2", grade2_, Panel25);
    v25->addWidget(ScrollBox2);
    h6->addWidget(Panel25);

    gradeGrupos_ = new GradeBotoes(75, 0);
    static const char* const nomes[] = {"ScrollBox7", "Edit15", "SpeedButton26", "ScrollBox6", "ScrollBox5"};
    // The touch areas scroll as one when the add-on list and the size row take the
    // map's rows on a short screen (a larger type).
    auto* toque = new QWidget;
    toque->setObjectName(QStringLiteral("ToqueComandas"));
    // The initializer binds AreasToque's references to these members in field order: groups,
    // products, complements, search field, search button. After the call, ScrollBox7, ScrollBox6,
    // ScrollBox5, Edit15 and SpeedButton26 hold the new widgets.
    toque->setLayout(MontaToque(toque, gradeGrupos_, nomes, {ScrollBox7, ScrollBox6, ScrollBox5, Edit15, SpeedButton26}));
    toque->layout()->setContentsMargins(0, 0, 0, 0);
    auto* rolagemToque = new RolagemVertical(TabSheet6);
    rolagemToque->setObjectName(QStringLiteral("RolagemToque"));
    rolagemToque->setWidget(toque);
    h6->addWidget(rolagemToque, 1);

    PageControl2->addTab(TabSheet5, QStringLiteral("|   &Comandas   |"));
    PageControl2->addTab(TabSheet6, QStringLiteral("|   Touch / Categorias / &Produtos   |"));

    // Both maps' 200 buttons are made once and only relabelled afterwards.
    BotoesMesa2 = BotoesGrade(grade2_, kBotoesMapa);
    BotoesMesa3 = BotoesGrade(grade3_, kBotoesMapa);
    // SpeedButton26 is set only by MontaToque above, so this connection must follow that call.
    connect(SpeedButton26, &QToolButton::clicked, this, &TFormBalcao::SpeedButton26Click);
    return PageControl2;
}

QList<QToolButton*> TFormBalcao::BotoesGrade(GradeBotoes* grade, int quantos)
{
    QList<QToolButton*> r;
    r.reserve(quantos);
    // Buttons are named Mesa1 to MesaN, counting from one. Each starts marked with "." and 0
    // through MarcaMesa, and its click passes the button itself to mensagem.
    for (int n = 1; n <= quantos; ++n) {
        auto* b = new BotaoMapa;
        b->setObjectName(QStringLiteral("Mesa%1").arg(n));
        b->setFixedSize(65, 65);
        b->setFocusPolicy(Qt::NoFocus);
        MarcaMesa(b, QStringLiteral("."), 0);
        connect(b, &QToolButton::clicked, this, [this, b] { mensagem(b); });
        grade->Adiciona(b);
        r.append(b);
    }
    // One layout pass after all the buttons are in, instead of one per Adiciona.
    grade->Dispoe();
    return r;
}

QWidget* TFormBalcao::MontaBarra()
{
    auto* barra = new BarraComandos;
    barra->setObjectName(QStringLiteral("Panel24"));
    // A fixed vertical policy makes the bar's height follow its sizeHint, which changes between
    // one and two rows.
    barra->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Panel24 = barra;
    const auto novo = [this, barra](const char* nome, const char* tipo) {
        // Eleven in a row on a 1024-pixel screen; the captions wrap.
        QToolButton* b = Botao(nome, QString(), tipo, barra);
        barra->Adiciona(b);
        return b;
    };
    // Creation order is placement order: left to right, and in two-row mode the seventh button
    // starts the second row.
    SpeedButton14 = novo("SpeedButton14", nullptr);
    SpeedButton15 = novo("SpeedButton15", nullptr);
    SpeedButton16 = novo("SpeedButton16", "danger");
    SpeedButton17 = novo("SpeedButton17", nullptr);
    SpeedButton24 = novo("SpeedButton24", nullptr);
    SpeedButton18 = novo("SpeedButton18", nullptr);
    SpeedButton19 = novo("SpeedButton19", nullptr);
    SpeedButton20 = novo("SpeedButton20", nullptr);
    SpeedButton4 = novo("SpeedButton4", "info");
    SpeedButton29 = novo("SpeedButton29", "warn");
    SpeedButton2 = novo("SpeedButton2", "go");
    return Panel24;
}

QWidget* TFormBalcao::MontaBalcao()
{
    auto* pagina = new QWidget;
    // Built without a parent; addTab in MontaTela takes the page.
    pagina->setObjectName(QStringLiteral("TabSheet2"));
    auto* h = new QHBoxLayout(pagina);
    h->setContentsMargins(6, 6, 6, 6);

    auto* esq = new QVBoxLayout;
    auto* panel35 = Painel("Panel35", pagina);
    // Grid rows, top to bottom. Options; client title and field; code title with the size label;
    // code field with the size list; product name; complement title with R$; complement field with
    // its amount. Last come titles and fields for quantity, kitchen printer and value, side by
    // side in three columns.
    auto* g = new QGridLayout(panel35);
    g->setVerticalSpacing(2);
    CheckBox6 = new QCheckBox(QStringLiteral("Venda Automatica"), panel35);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    CheckBox4 = new QCheckBox(QStringLiteral("Gerar Ticks por itens"), panel35);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    Edit30 = Campo("Edit30", panel35);
    Edit16 = Campo("Edit16", panel35);
    Edit16->setToolTip(QStringLiteral("Tecle 0 [Zero] para procurar produto ou o Codigo do produto"));
    Label52 = Rotulo("Label52", QStringLiteral("Pizza"), panel35);
    ComboBox3 = new QComboBox(panel35);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // Kept to its column whatever the sizes' names: a long name widened the item
    // fields past the page, which cut them at the right.
    ComboBox3->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sized for 9 characters whatever the entries hold.
    ComboBox3->setMinimumContentsLength(9);
    Label52->hide();
    ComboBox3->hide();
    Edit28 = Campo("Edit28", panel35);
    Label32 = Rotulo("Label32", QStringLiteral("Nome do Produto"), panel35);
    Label78 = Rotulo("Label78", QStringLiteral("0,00"), panel35);
    Edit17 = Campo("Edit17", panel35);
    Edit17->setToolTip(QStringLiteral("Informe a quantidade vendida"));
    // Starting values: quantity "1", kitchen printer "0", value "0,00".
    Edit17->setText(QStringLiteral("1"));
    Edit26 = Campo("Edit26", panel35);
    Edit26->setToolTip(QStringLiteral("Informe impressora 5 para imprimir na impressora 1 e 2  "));
    Edit26->setText(QStringLiteral("0"));
    Edit18 = Campo("Edit18", panel35);
    Edit18->setToolTip(QStringLiteral("Informe o valor vendido"));
    Edit18->setText(QStringLiteral("0,00"));
    SpeedButton22 = Botao("SpeedButton22", QStringLiteral("Confirma [F4]"), "go", panel35);
    SpeedButton32 = Botao("SpeedButton32", QStringLiteral("[F6] Produto"), "info", panel35);
    for (QToolButton* b : {SpeedButton22, SpeedButton32}) {
        // Low enough that the items' list below keeps a few rows at 768 pixels.
        b->setMinimumHeight(44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    ComboBox2 = new QComboBox(panel35);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->hide();
    ComboBox9 = new QComboBox(panel35);
    ComboBox9->setObjectName(QStringLiteral("ComboBox9"));
    ComboBox9->hide();
    g->addWidget(CheckBox6, 0, 0);
    g->addWidget(CheckBox4, 0, 1, 1, 2);
    g->addWidget(Titulo(QStringLiteral("Cliente"), panel35), 1, 0, 1, 3);
    g->addWidget(Edit30, 2, 0, 1, 3);
    g->addWidget(Titulo(QStringLiteral("Cod do Produto"), panel35), 3, 0, 1, 2);
    g->addWidget(Label52, 3, 2);
    g->addWidget(Edit16, 4, 0, 1, 2);
    g->addWidget(ComboBox3, 4, 2);
    g->addWidget(Label32, 5, 0, 1, 3);
    g->addWidget(Titulo(QStringLiteral("Complemento"), panel35), 6, 0, 1, 2);
    g->addWidget(Titulo(QStringLiteral("R$"), panel35), 6, 2);
    g->addWidget(Edit28, 7, 0, 1, 2);
    g->addWidget(Label78, 7, 2);
    g->addWidget(Titulo(QStringLiteral("Quantidade"), panel35), 8, 0);
    g->addWidget(Titulo(QStringLiteral("Imp.Cozinha"), panel35), 8, 1);
    g->addWidget(Titulo(QStringLiteral("Valor"), panel35), 8, 2);
    g->addWidget(Edit17, 9, 0);
    g->addWidget(Edit26, 9, 1);
    g->addWidget(Edit18, 9, 2);
    // The item fields scroll when a larger type needs more than a till's screen
    // leaves; "Confirma [F4]" stays in sight under them, as "[F5]" and "[F9]" below.
    auto* entrada = new QWidget(pagina);
    entrada->setObjectName(QStringLiteral("EntradaBalcao"));
    auto* ve = new QVBoxLayout(entrada);
    ve->setContentsMargins(0, 0, 0, 0);
    ve->setSpacing(4);
    // The scroll box asks for the whole panel's height and scrolls only when the page cannot give
    // it. The confirm row sits outside the box, so it never scrolls away.
    auto* rolagem = new RolagemInteira(entrada);
    rolagem->setObjectName(QStringLiteral("RolagemPanel35"));
    rolagem->setWidget(panel35);
    ve->addWidget(rolagem);
    auto* confirma = new QHBoxLayout;
    // Confirma takes two thirds of the row and the product button one third.
    confirma->addWidget(SpeedButton22, 2);
    confirma->addWidget(SpeedButton32, 1);
    ve->addLayout(confirma);
    esq->addWidget(entrada);

    DBGrid1 = Grade("DBGrid1",
                    {QStringLiteral("Nome"), QStringLiteral("Quant"), QStringLiteral("Valor"), QStringLiteral("Total"),
                     QStringLiteral("Complemento")},
                    {150, 50, 60, 60, 90}, pagina);
    // The complement takes the room left, its heading whole.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Stretch 1 gives the item list all the spare height in the column.
    esq->addWidget(DBGrid1, 1);

    auto* panel36 = Painel("Panel36", pagina);
    auto* h36 = new QHBoxLayout(panel36);
    Label44 = Rotulo("Label44", QString(), panel36);
    Label44->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h36->addWidget(Titulo(QStringLiteral("Total "), panel36));
    h36->addWidget(Label44, 1);
    esq->addWidget(panel36);

    auto* panel33 = Painel("Panel33", pagina);
    auto* g33 = new QGridLayout(panel33);
    g33->setContentsMargins(0, 0, 0, 0);
    SpeedButton33 = Botao("SpeedButton33", QStringLiteral("[F5] &Excluir"), "danger", panel33);
    Edit27 = Campo("Edit27", panel33);
    // Narrow, so the password row leaves room for its title.
    Edit27->setMaximumWidth(110);
    SpeedButton34 = Botao("SpeedButton34", QStringLiteral("[F9] &Fecha Venda"), "go", panel33);
    for (QToolButton* b : {SpeedButton33, SpeedButton34}) {
        b->setMinimumHeight(60);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* senha = new QHBoxLayout;
    senha->addWidget(Titulo(QStringLiteral("Num. Auto. Senha"), panel33));
    senha->addWidget(Edit27);
    senha->addStretch();
    g33->addLayout(senha, 0, 0, 1, 2);
    g33->addWidget(SpeedButton33, 1, 0);
    g33->addWidget(SpeedButton34, 1, 1);
    esq->addWidget(panel33);

    // While paying, the payment panel stands where the item entry was: the page
    // keeps the height of a till's screen, and shrinks back when it closes.
    Panel6 = new PainelTroca(entrada, pagina);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* h6 = new QHBoxLayout(Panel6);
    BitBtn2 = new QPushButton(QStringLiteral("%[F8]"), Panel6);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn5 = new QPushButton(QStringLiteral("[F7] Confirmar Imprimir"), Panel6);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    for (QPushButton* b : {BitBtn2, BitBtn5}) {
        // Auto-default is off so Enter in a field of the page does not press a payment button.
        b->setAutoDefault(false);
        h6->addWidget(b);
    }
    Panel6->hide();
    esq->addWidget(Panel6);
    // The sale's column is 440 pixels wide while the screen has room, narrower down
    // to what its fields need when a larger type leaves less; the payment panel
    // widens it to what it needs.
    for (QWidget* w : {entrada, static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(panel36),
                       static_cast<QWidget*>(panel33)})
        w->setMaximumWidth(440);
    // The sale column goes in without stretch and the touch layout with 1, so the touch areas take
    // all the width beyond the sale column's cap.
    h->addLayout(esq);

    // The groups on this page are shown in at most six columns, however wide the area.
    gradeGrupos2_ = new GradeBotoes(75, 6);
    static const char* const nomes[] = {"ScrollBox11", "Edit43", "SpeedButton27", "ScrollBox10", "ScrollBox9"};
    h->addLayout(
        MontaToque(pagina, gradeGrupos2_, nomes, {ScrollBox11, ScrollBox10, ScrollBox9, Edit43, SpeedButton27}), 1);

    connect(SpeedButton22, &QToolButton::clicked, this, &TFormBalcao::SpeedButton22Click);
    connect(SpeedButton32, &QToolButton::clicked, this, &TFormBalcao::SpeedButton32Click);
    LigaComando(SpeedButton33, &TFormBalcao::SpeedButton33Click);
    LigaComando(SpeedButton34, &TFormBalcao::SpeedButton34Click);
    connect(SpeedButton27, &QToolButton::clicked, this, &TFormBalcao::SpeedButton27Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormBalcao::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormBalcao::BitBtn2Click);
    // The payment panel's fields and the page's field events.
    LigaVenda();
    return pagina;
}

QWidget* TFormBalcao::MontaDelivery()
{
    // The page builds its own widgets; only its SpeedButton35 is copied into this form's member of
    // the same name.
    Delivery = new PaginaDelivery;
    SpeedButton35 = Delivery->SpeedButton35;
    return Delivery;
}

QWidget* TFormBalcao::MontaMonitor()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet7"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    Monitor = new MonitorCozinha(pagina);
    Monitor->setObjectName(QStringLiteral("Monitor"));
    v->addWidget(Monitor);
    return pagina;
}

void TFormBalcao::MontaMenus()
{
    // Each entry made here runs its handler through ComandoDosCampos with the member-function
    // pointer, not through a direct connection. The action also gets an object name.
    const auto entrada = [this](QMenu* m, const char* nome, const QString& legenda, void (TFormBalcao::*slot)()) {
        QAction* a = m->addAction(legenda);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, [this, slot] { ComandoDosCampos(slot); });
        return a;
    };
    // The & marks the Alt letter, so the menus open with Alt+Q, R, S, T, U and Z.
    QMenu* caixas = MainMenu1->addMenu(QStringLiteral("&Q-Caixas"));
    entrada(caixas, "AbrFecMovimentodoCaixa1", QStringLiteral("&Abr/Fec Movimento do Caixa"),
            &TFormBalcao::AbrFecMovimentodoCaixa1Click);
    entrada(caixas, "ComissaoporVenda1", QStringLiteral("&F-Comissão por venda"), &TFormBalcao::ComissaoporVenda1Click);
    entrada(caixas, "ImprimirCaixa1", QStringLiteral("&Imprimir Caixa"), &TFormBalcao::ImprimirCaixa1Click);
    entrada(caixas, "ReImprimircomandafinalizada1", QStringLiteral("ReImprimir &comanda finalizada"),
            &TFormBalcao::ReImprimircomandafinalizada1Click);
    entrada(caixas, "Despesasdocaixa1", QStringLiteral("&Despesas do caixa"), &TFormBalcao::Despesasdocaixa1Click);
    entrada(caixas, "SangriaeReforco1", QStringLiteral("&S-Sangria e Reforço de Caixa"),
            &TFormBalcao::SangriaeReforco1Click);
    entrada(caixas, "RelatorioCancelamentos1", QStringLiteral("&R-Relatório Cancelamentos"),
            &TFormBalcao::RelatorioCancelamentos1Click);
    caixas->addSeparator();
    QAction* sair = caixas->addAction(QStringLiteral("Sair do &Programa"));
    sair->setObjectName(QStringLiteral("SairdoPrograma1"));
    // The exit entries skip ComandoDosCampos and close the dialog directly.
    connect(sair, &QAction::triggered, this, &QDialog::close);

    QMenu* clientes = MainMenu1->addMenu(QStringLiteral("&R-Clientes"));
    entrada(clientes, "CadastrodeClientes1", QStringLiteral("&Cadastro de Clientes"),
            &TFormBalcao::CadastrodeClientes1Click);
    entrada(clientes, "PesquisaCliente1", QStringLiteral("&Pesquisa Cliente"), &TFormBalcao::PesquisaCliente1Click);
    entrada(clientes, "ReservadeMesa1", QStringLiteral("&Reserva de Mesa"), &TFormBalcao::ReservadeMesa1Click);

    QMenu* controle = MainMenu1->addMenu(QStringLiteral("&S-Controle Comandas"));
    entrada(controle, "VisualizarComandasjaFechada1", QStringLiteral("&A - Visualizar Comandas ja Fechada"),
            &TFormBalcao::VisualizarComandasjaFechada1Click);
    entrada(controle, "AtivarDesativarPromocao1", QStringLiteral("&B - Ativar/Desativar Promoção"),
            &TFormBalcao::AtivarDesativarPromocao1Click);
    entrada(controle, "PosicaodeVendas1",
            QStringLiteral("&C- Posicao de vendas (comandas abertas e fechadas) no caixa"),
            &TFormBalcao::PosicaodeVendas1Click);
    entrada(controle, "RelatorioComandasemAberto1", QStringLiteral("&D- Relattório Comandas em Aberto"),
            &TFormBalcao::RelatorioComandasemAberto1Click);

    QMenu* cupom = MainMenu1->addMenu(QStringLiteral("&T-Configura Cupom/Tickts"));
    entrada(cupom, "SetupConfiguraImpressao1", QStringLiteral("&A-Setup/Configura Impressão Comanda"),
            &TFormBalcao::SetupConfiguraImpressao1Click);
    entrada(cupom, "ConsumacaoMinima1", QStringLiteral("&B-Consumação Minima (ativar/valor)"),
            &TFormBalcao::ConsumacaoMinima1Click);
    entrada(cupom, "PreContadeFechamento1", QStringLiteral("&C-Pre Conta de fechamento (S/N)"),
            &TFormBalcao::PreContadeFechamento1Click);
    entrada(cupom, "NumeracaoPedidoCozinha1", QStringLiteral("Numeração Pedido Cozinha"),
            &TFormBalcao::NumeracaoPedidoCozinha1Click);
    entrada(cupom, "Excluirtodasasmesas1", QStringLiteral("Excluir mesas com erros"),
            &TFormBalcao::Excluirtodasasmesas1Click);

    QMenu* balanca = MainMenu1->addMenu(QStringLiteral("&U-Balança"));
    entrada(balanca, "ConfiguraBalanca1", QStringLiteral("&A-Configura Balança por Serial"),
            &TFormBalcao::ConfiguraBalanca1Click);

    QMenu* fim = MainMenu1->addMenu(QStringLiteral("&Z-Sair"));
    QAction* sair2 = fim->addAction(QStringLiteral("&sair do Programa"));
    sair2->setObjectName(QStringLiteral("sairdoPrograma2"));
    connect(sair2, &QAction::triggered, this, &QDialog::close);
    // Runs last, once every menu and entry exists.
    EscondeMenusAusentes();
}
