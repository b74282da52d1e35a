/*
 * Shows a banded report as a scrollable column of pages and drives paging, zoom, printing and PDF
 * saving from a tool bar. The dialog owns a printer set up for the report and a Diagramado that
 * lays the report out on it; the Folhas area asks that layout to paint only the pages crossing the
 * window. All scrolling is in screen pixels: a page occupies Passo pixels, its sheet height at the
 * current zoom plus kEspaco, so page numbers and scroll positions convert by multiplying or
 * dividing by Passo. The page spin box and the vertical scroll bar follow each other, with a
 * signal blocker stopping the loop between them.
 */
#include "platform/PreviaRelatorio.h"

#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/ReportBands.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kEspaco = 12;  // pixels around and between pages
}

// The pages one under another, scrolled by pixels of the whole column of pages
// (a widget that tall would pass Qt's widget size limit on a year's listing).
class PreviaRelatorio::Folhas : public QAbstractScrollArea {
public:
    explicit Folhas(PreviaRelatorio& janela) : QAbstractScrollArea(&janela), j_(janela)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { j_.MostraPagina(); });
    }

    // A page's full sheet on screen, in pixels.
    QSizeF Folha() const { return j_.printer_->pageLayout().fullRectPixels(j_.printer_->resolution()).size() * j_.zoom_; }
    // Scroll distance from one page's top to the next. For example, a sheet 1000 pixels tall on
    // screen gives a step of 1012.
    double Passo() const { return Folha().height() + kEspaco; }

    // Must run after every zoom or resize change. With 3 pages of step 1012 the column is 3048
    // pixels tall; in a 700-pixel window the vertical range becomes 0..2348.
    void Atualiza()
    {
        const QSizeF f = Folha();
        const QSize v = viewport()->size();
        const double alto = j_.Paginas() * Passo() + kEspaco;
        const double largo = f.width() + 2 * kEspaco;
        verticalScrollBar()->setRange(0, int(std::max(0.0, std::ceil(alto - v.height()))));
        verticalScrollBar()->setPageStep(v.height());
        verticalScrollBar()->setSingleStep(std::max(1, v.height() / 20));
        horizontalScrollBar()->setRange(0, int(std::max(0.0, std::ceil(largo - v.width()))));
        horizontalScrollBar()->setPageStep(v.width());
        horizontalScrollBar()->setSingleStep(std::max(1, v.width() / 20));
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // In fit-to-width mode a resize recomputes the zoom, which also updates the scroll bars.
        if (j_.ajustaLargura_)
            j_.AjustaLargura();
        else
            Atualiza();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_PageUp: j_.VaiPara(j_.PaginaAtual() - 1); return;
        case Qt::Key_PageDown: j_.VaiPara(j_.PaginaAtual() + 1); return;
        case Qt::Key_Home: j_.VaiPara(0); return;
        case Qt::Key_End: j_.VaiPara(j_.Paginas() - 1); return;
        default: QAbstractScrollArea::keyPressEvent(e);
        }
    }

    // Only the pages that cross the window are built and painted.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QSizeF f = Folha();
        const QSize v = viewport()->size();
        const double largo = f.width() + 2 * kEspaco;
        // A page narrower than the window is centred and the horizontal bar is ignored; a wider
        // one starts kEspaco from the left and follows the bar.
        const double x0 = largo <= v.width() ? (v.width() - f.width()) / 2 : kEspaco - horizontalScrollBar()->value();
        const double topo = verticalScrollBar()->value();
        const QRectF area = j_.printer_->pageLayout().paintRectPixels(j_.printer_->resolution());
        // Only pages crossing the window are painted. With step 1012, top 1500 and a 700-pixel
        // window, pages 1 and 2 are painted: int(1488/1012) = 1 and int(2200/1012) = 2.
        const int primeira = std::max(0, int((topo - kEspaco) / Passo()));
        const int ultima = std::min(j_.Paginas() - 1, int((topo + v.height()) / Passo()));
        j_.naTela_.clear();
        for (int pg = primeira; pg <= ultima; ++pg) {
            const QRectF folha(x0, kEspaco + pg * Passo() - topo, f.width(), f.height());
            p.fillRect(folha, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(folha);
            p.save();
            p.setClipRect(folha);
            // The painter's origin moves to the sheet's paintable area and is then scaled, so
            // Pinta draws in printer pixels while the clip keeps drawing on the sheet.
            p.translate(folha.topLeft() + area.topLeft() * j_.zoom_);
            p.scale(j_.zoom_, j_.zoom_);
            j_.diagramado_->Pinta(p, pg);
            j_.naTela_ << pg;
            p.restore();
        }
    }

private:
    PreviaRelatorio& j_;
};

PreviaRelatorio::PreviaRelatorio(const BandReport& r, SalvaPdfFn salvaPdf, QWidget* parent)
    : QDialog(parent), r_(r), salvaPdf_(std::move(salvaPdf)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The printer is prepared for the report before the layout is built on it, so the layout uses
    // the report's page settings.
    ReportBands::Prepara(r_, *printer_);
    // The face a painter on the printer starts with, as Imprime lays the pages out.
    diagramado_ = std::make_unique<ReportBands::Diagramado>(r_, *printer_, QFont());

    auto* barra = new QToolBar(this);
    auto acao = [&](const QString& texto, const QString& nome, const QString& dica, auto faz) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nome);
        if (!dica.isEmpty())
            a->setToolTip(texto + QStringLiteral(" (") + dica + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, faz);
        return a;
    };
    acao(QStringLiteral("Primeira"), QStringLiteral("PrimeiraPagina"), QStringLiteral("Home"), [this] { VaiPara(0); });
    acao(QStringLiteral("Anterior"), QStringLiteral("PaginaAnterior"), QStringLiteral("PgUp"),
         [this] { VaiPara(PaginaAtual() - 1); });
    numero_ = new QSpinBox(barra);
    numero_->setObjectName(QStringLiteral("NumeroPagina"));
    numero_->setRange(1, std::max(1, Paginas()));
    numero_->setSuffix(QStringLiteral(" de %1").arg(Paginas()));
    // Without keyboard tracking the spin box reports only a finished number, so typing "12" does
    // not scroll to page 1 first.
    numero_->setKeyboardTracking(false);
    numero_->setToolTip(QStringLiteral("Página"));
    barra->addWidget(numero_);
    // Scrolling changes the bar's value, and the bar's signal calls MostraPagina, which blocks
    // this signal while correcting the box.
    connect(numero_, &QSpinBox::valueChanged, this, [this](int n) { Rola(n - 1); });
    acao(QStringLiteral("Próxima"), QStringLiteral("ProximaPagina"), QStringLiteral("PgDown"),
         [this] { VaiPara(PaginaAtual() + 1); });
    acao(QStringLiteral("Última"), QStringLiteral("UltimaPagina"), QStringLiteral("End"), [this] { VaiPara(Paginas() - 1); });
    barra->addSeparator();
    acao(QStringLiteral("Ampliar"), QStringLiteral("Ampliar"), QString(), [this] { DefineZoom(zoom_ * 1.25); });
    acao(QStringLiteral("Reduzir"), QStringLiteral("Reduzir"), QString(), [this] { DefineZoom(zoom_ / 1.25); });
    acao(QStringLiteral("Ajustar à largura"), QStringLiteral("AjustarLargura"), QString(), [this] {
        ajustaLargura_ = true;
        AjustaLargura();
    });
    barra->addSeparator();
    acao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QString(), [this] { Imprime(); });
    acao(QStringLiteral("Salvar PDF"), QStringLiteral("SalvarPdf"), QString(), [this] { SalvaPdf(); });

    folhas_ = new Folhas(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(folhas_, 1);
    resize(1000, 720);
    setWindowState(windowState() | Qt::WindowMaximized);
    folhas_->setFocus();
    // Sets the first zoom from the window's width; until then zoom_ keeps its initial value.
    AjustaLargura();
}

PreviaRelatorio::~PreviaRelatorio() = default;

int PreviaRelatorio::Paginas() const { return diagramado_->Paginas(); }

int PreviaRelatorio::PaginasConstruidas() const { return diagramado_->Construidas(); }

int PreviaRelatorio::PaginaAtual() const
{
    // The page at the window's top; scrolled to the end, the last page.
    const QScrollBar* barra = folhas_->verticalScrollBar();
    // Near the end the last page may never reach the window's top, so a bar at its maximum counts
    // as the last page. A zero maximum means nothing scrolls, and the rounding below is used.
    if (barra->value() >= barra->maximum() && barra->maximum() > 0)
        return std::max(0, Paginas() - 1);
    // Rounds to the nearest page top. With step 1012 and scroll value 1600, (1600 + 506) / 1012
    // gives page 2.
    return std::clamp(int((barra->value() + folhas_->Passo() / 2) / folhas_->Passo()), 0, std::max(0, Paginas() - 1));
}

void PreviaRelatorio::VaiPara(int pagina)
{
    pagina = std::clamp(pagina, 0, std::max(0, Paginas() - 1));
    Rola(pagina);
    // If the bar is already at that value it emits no signal, so the spin box is set here, for
    // example after clamping an out-of-range page.
    MostraPagina();
}

void PreviaRelatorio::Rola(int pagina)
{
    folhas_->verticalScrollBar()->setValue(int(pagina * folhas_->Passo()));
}

void PreviaRelatorio::MostraPagina()
{
    const QSignalBlocker b(numero_);
    numero_->setValue(PaginaAtual() + 1);
}

void PreviaRelatorio::AjustaLargura()
{
    const double folha = printer_->pageLayout().fullRectPixels(printer_->resolution()).width();
    // The scroll bar's width is held back even when no bar is shown, so the fitted page still fits
    // once a bar appears. At least 20 pixels are kept on a very narrow window.
    const int largura = folhas_->viewport()->width() - 2 * kEspaco - folhas_->verticalScrollBar()->sizeHint().width();
    // The page is read before the zoom changes and scrolled back to after the ranges are updated;
    // scrolling earlier would be clamped to the old range.
    const int pagina = PaginaAtual();
    zoom_ = std::max(20, largura) / folha;
    folhas_->Atualiza();
    Rola(pagina);
}

void PreviaRelatorio::DefineZoom(double zoom)
{
    const double largura = printer_->pageLayout().fullRectPixels(printer_->resolution()).width();
    // From a tenth of a screen's width to four screens.
    const double minimo = 100 / largura, maximo = 4000 / largura;
    const int pagina = PaginaAtual();
    // Any explicit zoom leaves fit-to-width mode, so a later resize keeps this zoom.
    ajustaLargura_ = false;
    zoom_ = std::clamp(zoom, minimo, maximo);
    folhas_->Atualiza();
    Rola(pagina);
}

// The print dialog, then the report run again on the chosen printer.
void PreviaRelatorio::Imprime()
{
    // A new printer, prepared the same way, lets the dialog's choices apply to this job only and
    // leaves the preview's layout untouched.
    QPrinter printer(QPrinter::HighResolution);
    ReportBands::Prepara(r_, printer);
    QPrintDialog dialogo(&printer, this);
    if (Modal::Run(dialogo) == QDialog::Accepted)
        ReportBands::Imprime(r_, printer);
}

void SalvaPdfEscolhido(QWidget* janela, const QString& titulo,
                       const std::function<bool(const QString& arquivo, QString* erro)>& salva)
{
    QFileDialog d(janela, QStringLiteral("Salvar PDF"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    d.selectFile(titulo + QStringLiteral(".pdf"));
    // A cancelled dialog or an empty selection saves nothing and shows no notice.
    if (Modal::Run(d) != QDialog::Accepted || d.selectedFiles().value(0).isEmpty())
        return;
    QString nome = d.selectedFiles().first();
    // The check ignores case, so "Relatorio.PDF" is kept as typed.
    if (!nome.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        nome += QStringLiteral(".pdf");
    QString erro;
    // The callback fills in the reason, which is shown to the user as it is.
    if (!salva(nome, &erro))
        Dialogs::Notice(erro);
}

void PreviaRelatorio::SalvaPdf()
{
    SalvaPdfEscolhido(this, windowTitle(), salvaPdf_);
}
