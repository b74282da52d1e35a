/*
 * Builds and outputs a printable report in one of two forms. A report built from a BandReport
 * hands layout, printing, PDF writing and preview to ReportBands and PreviaRelatorio. A sheet
 * instead collects text and image items through Texto and Imagem, in call order, and Documento
 * turns them into a QTextDocument. For a sheet, Prepara sets paper and margins on a QPrinter and
 * Imprime paints each page as title, body slice and page number. SalvaPdf, the preview and
 * ImprimeNaImpressora all run Prepara and then Imprime; each public method picks its path only by
 * whether bandas_ is set.
 */
#include "platform/PageReport.h"

#include "platform/Modal.h"
#include "platform/PreviaRelatorio.h"
#include "platform/PrintDevices.h"
#include "platform/ReportBands.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QPrinterInfo>
#include <QToolBar>
#include <QFileInfo>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// One queued element of a sheet; tipo says whether Documento reads the text fields (a,
// alinhamento, pontos, negrito) or the image fields (imagem, larguraMm).
struct PageReport::Item {
    enum Tipo { TextoItem, ImagemItem } tipo;
    QString a;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    // Font size in points; Texto stores kPontosCorpo here instead of zero or a negative value.
    int pontos = 0;
    bool negrito = false;
    QImage imagem;
    // Printed width of the image in millimetres; the height follows from the image's aspect ratio.
    double larguraMm = 0;
};

namespace {

// Body text size, also the document default; the footer uses one point less, and the gap under the
// title uses half of it (4, by integer division).
constexpr int kPontosCorpo = 9;
constexpr int kPontosTitulo = 14;
// Each of the four margins of a sheet's page, in millimetres.
constexpr double kMargemMm = 10;

QTextCharFormat Fonte(int pontos, bool negrito)
{
    QTextCharFormat f;
    f.setFontPointSize(pontos);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}

// Appends a paragraph with its own alignment and character format. A new document already holds
// one empty block, so the first paragraph reformats that block instead of inserting another;
// otherwise the sheet would start with a blank line.
void Paragrafo(QTextCursor& c, const QString& texto, Qt::Alignment alinhamento, const QTextCharFormat& f,
               bool primeiro)
{
    QTextBlockFormat b;
    b.setAlignment(alinhamento);
    if (primeiro) {
        c.setBlockFormat(b);
        c.setBlockCharFormat(f);
    } else {
        c.insertBlock(b, f);
    }
    c.insertText(texto, f);
}

// Qt's PDF engine takes two 10 MB buffers for every page it writes. glibc gives
// them back to the system on each free and the next page faults them in again,
// which cost more than all the drawing; keep them in the heap instead.
void GuardaMemoriaEntrePaginas()
{
#if defined(__GLIBC__)
    // The static initialiser runs the settings once per process, and they apply to every later
    // allocation, not only to printing. Requests under 32 MiB (32 << 20) stay in the heap instead
    // of a private mapping, and free memory at the heap's top is returned only once it passes 64
    // MiB.
    static const bool feito = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    Q_UNUSED(feito);
#endif
}

// An empty document at body size with no margin of its own, since the printer's page layout
// supplies the margins. Binding the layout to the device makes text measured at that device's
// resolution.
std::unique_ptr<QTextDocument> NovoDocumento(QPaintDevice* dispositivo)
{
    auto doc = std::make_unique<QTextDocument>();
    if (dispositivo)
        doc->documentLayout()->setPaintDevice(dispositivo);
    QFont f = doc->defaultFont();
    f.setPointSize(kPontosCorpo);
    doc->setDefaultFont(f);
    doc->setDocumentMargin(0);
    return doc;
}

}  // namespace

PageReport::PageReport(const QString& titulo, Papel papel) : titulo_(titulo), papel_(papel) {}
PageReport::PageReport(BandReport bandas)
    : titulo_(bandas.titulo),
      papel_(bandas.papel == BandReport::Papel::A4 ? Papel::A4 : Papel::Carta),
      bandas_(std::make_shared<const BandReport>(std::move(bandas)))
{
}
PageReport::~PageReport() = default;

// Zero for a sheet. For a banded report it runs the whole report through ReportBands::Executa on
// each call and counts detail, group header, group footer and summary lines.
int PageReport::NumeroLinhas() const
{
    if (!bandas_)
        return 0;
    // The rows and totals lines of the table; summary lines and paragraphs come after it.
    const QList<ReportBands::Linha> linhas = ReportBands::Executa(*bandas_);
    return int(std::count_if(linhas.begin(), linhas.end(), [](const ReportBands::Linha& l) {
        return l.tipo == ReportBands::Linha::Detalhe || l.tipo == ReportBands::Linha::CabecalhoGrupo
               || l.tipo == ReportBands::Linha::RodapeGrupo || l.tipo == ReportBands::Linha::Resumo;
    }));
}

// Queues a paragraph; a size of zero or less falls back to the body size.
void PageReport::Texto(const QString& texto, Qt::Alignment alinhamento, int pontos, bool negrito)
{
    Item i{Item::TextoItem, texto};
    i.alinhamento = alinhamento;
    i.pontos = pontos > 0 ? pontos : kPontosCorpo;
    i.negrito = negrito;
    fim_ << i;
}

// Queues an image; it is laid out, centred, only when Documento runs.
void PageReport::Imagem(const QImage& imagem, double larguraMm)
{
    Item i{Item::ImagemItem};
    i.imagem = imagem;
    i.larguraMm = larguraMm;
    fim_ << i;
}

// Builds a fresh document from the queued items on each call, in the order they were added; the
// caller owns the result, and the title is not part of it.
std::unique_ptr<QTextDocument> PageReport::Documento(QPaintDevice* dispositivo) const
{
    auto doc = NovoDocumento(dispositivo);
    QTextCursor c(doc.get());
    const QTextCharFormat normal = Fonte(kPontosCorpo, false);
    bool primeiro = true;
    int imagens = 0;
    for (const Item& i : fim_) {
        switch (i.tipo) {
        case Item::TextoItem:
            Paragrafo(c, i.a, i.alinhamento, Fonte(i.pontos, i.negrito), primeiro);
            break;
        case Item::ImagemItem: {
            // Each image gets its own numbered resource name, so two images never replace each
            // other in the document.
            const QUrl nome(QStringLiteral("relatorio://imagem/%1").arg(++imagens));
            doc->addResource(QTextDocument::ImageResource, nome, i.imagem);
            Paragrafo(c, QString(), Qt::AlignHCenter, normal, primeiro);
            QTextImageFormat img;
            img.setName(nome.toString());
            // Text layout sizes are in 96-dpi pixels whatever the device.
            const double largura = i.larguraMm / 25.4 * 96.0;
            // Example: 50 mm gives 50 / 25.4 * 96 ≈ 189 units.
            img.setWidth(largura);
            // The height keeps the aspect ratio: a 400 × 200 image that is 189 units wide is 94.5
            // high. A null or zero-width image gets only a width.
            if (!i.imagem.isNull() && i.imagem.width() > 0)
                img.setHeight(largura * i.imagem.height() / i.imagem.width());
            c.insertImage(img);
            break;
        }
        }
        primeiro = false;
    }
    PrintDevices::MakePrintable(*doc);
    return doc;
}

QString PageReport::TextoPlano() const
{
    // A banded report has its own plain text form; a sheet gives its title on the first line and
    // then the body's text.
    if (bandas_)
        return ReportBands::TextoPlano(*bandas_).join(u'\n');
    return titulo_ + u'\n' + Documento()->toPlainText();
}

void PageReport::Prepara(QPrinter& printer) const
{
    if (bandas_) {
        ReportBands::Prepara(*bandas_, printer);
        return;
    }
    // A sheet is portrait, Letter or A4 by papel_, with equal margins on all sides, and the title
    // becomes the job's document name.
    const QPageSize tamanho(papel_ == Papel::Carta ? QPageSize::Letter : QPageSize::A4);
    printer.setPageLayout(QPageLayout(tamanho, QPageLayout::Portrait,
                                      QMarginsF(kMargemMm, kMargemMm, kMargemMm, kMargemMm),
                                      QPageLayout::Millimeter));
    printer.setDocName(titulo_);
}

bool PageReport::Imprime(QPrinter& printer) const
{
    // Allocator settings change before either path paints pages.
    GuardaMemoriaEntrePaginas();
    if (bandas_)
        return ReportBands::Imprime(*bandas_, printer);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // The printable area inside the margins, in device pixels at the printer's resolution; every
    // height below is in the same unit.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double largura = area.width();

    // The header repeated on every page: the title, bold and centred at 14 points, then an empty
    // paragraph at half the body size as a gap. Its height is measured once at the page width.
    auto cabeca = NovoDocumento(&printer);
    {
        QTextCursor c(cabeca.get());
        Paragrafo(c, titulo_, Qt::AlignHCenter, Fonte(kPontosTitulo, true), true);
        Paragrafo(c, QString(), Qt::AlignLeft, Fonte(kPontosCorpo / 2, false), false);
    }
    cabeca->setTextWidth(largura);
    const double alturaCabeca = cabeca->size().height();

    QFont fontePe = cabeca->defaultFont();
    fontePe.setPointSize(kPontosCorpo - 1);
    // The footer keeps room for two lines of 8-point text, measured at the printer's resolution.
    const QFontMetricsF medidas(fontePe, &printer);
    const double alturaPe = medidas.height() * 2;

    auto corpo = Documento(&printer);
    // The body gets what is left of the page. Paginating it at that height gives the page count,
    // at least one, so an empty sheet still prints its title.
    const double alturaCorpo = area.height() - alturaCabeca - alturaPe;
    corpo->setPageSize(QSizeF(largura, alturaCorpo));
    const int paginas = std::max(1, corpo->pageCount());

    // Each page shows a window of the body one body height tall. Example: with a body height of
    // 3000 pixels, page index 1 translates by the header height minus 3000 and clips to body rows
    // 3000 to 6000, so those rows land just under the header.
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0)
            printer.newPage();
        cabeca->drawContents(&p);
        // A rule 2 pixels above the header's bottom edge separates the title from the body.
        p.drawLine(QPointF(0, alturaCabeca - 2), QPointF(largura, alturaCabeca - 2));
        // save and restore keep the translation from shifting the footer and the next page's
        // header.
        p.save();
        p.translate(0, alturaCabeca - pagina * alturaCorpo);
        corpo->drawContents(&p, QRectF(0, pagina * alturaCorpo, largura, alturaCorpo));
        p.restore();
        // Without page numbers the footer space stays blank, but the body still stops above it.
        if (!numera_)
            continue;
        p.setFont(fontePe);
        p.drawText(QRectF(0, area.height() - alturaPe, largura, alturaPe), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(paginas));
    }
    // end reports whether the printer finished the job.
    return p.end();
}

bool PageReport::SalvaPdf(const QString& arquivo, QString* erro) const
{
    // Both routes share one error text, which names the file by its absolute path.
    if (bandas_) {
        if (ReportBands::SalvaPdf(*bandas_, arquivo))
            return true;
    } else {
        // A high-resolution printer writing a PDF, set up the same way as for paper.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo);
        Prepara(printer);
        if (Imprime(printer))
            return true;
    }
    if (erro)
        *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(arquivo).absoluteFilePath());
    return false;
}

// Maximises the window and sets fit-to-width in two places: on the dialog's action, found by Qt's
// internal object name so its button shows as checked, and on the preview widget itself.
void PreviaLegivel(QPrintPreviewDialog& janela)
{
    // Opened at its size hint the preview is a thin strip with the page at a few
    // per cent: a page is read at the screen's full size and the page's width.
    janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
    for (QAction* a : janela.findChildren<QAction*>())
        if (a->objectName() == QLatin1String("fitWidthAction") && a->isCheckable())
            a->setChecked(true);
    if (QPrintPreviewWidget* pagina = janela.findChild<QPrintPreviewWidget*>())
        pagina->setZoomMode(QPrintPreviewWidget::FitToWidth);
}

// A banded report opens PreviaRelatorio with SalvaPdf as its writer. A sheet opens Qt's print
// preview on a printer set up by Prepara; the dialog calls Imprime again each time it repaints,
// and a "Salvar PDF" action is added to the first tool bar found.
void PageReport::Visualiza(QWidget* parent) const
{
    if (bandas_) {
        // Laid out once, painted only where the window shows it: a long report opens at once.
        PreviaRelatorio janela(*bandas_, [this](const QString& arquivo, QString* erro) { return SalvaPdf(arquivo, erro); },
                               parent);
        janela.setWindowTitle(titulo_);
        Modal::Run(janela);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    Prepara(printer);
    QPrintPreviewDialog janela(&printer, parent);
    janela.setWindowTitle(titulo_);
    PreviaLegivel(janela);
    QObject::connect(&janela, &QPrintPreviewDialog::paintRequested, &janela,
                     [this](QPrinter* pr) { Imprime(*pr); });
    if (QToolBar* barra = janela.findChild<QToolBar*>()) {
        QAction* salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        salvar->setObjectName(QStringLiteral("SalvarPdf"));
        QObject::connect(salvar, &QAction::triggered, &janela, [this, &janela] {
            SalvaPdfEscolhido(&janela, titulo_, [this](const QString& arquivo, QString* erro) { return SalvaPdf(arquivo, erro); });
        });
    }
    Modal::Run(janela);
}

// Three routes. With a PrintCapture active, the job is recorded as the report's plain text lines
// instead of being printed, and a missing printer or one named in failPrinters (in any case) gives
// the same failure as a real one. Without capture, an empty printer name fails at once; otherwise
// success needs Imprime to succeed and the printer not to end in its error state.
bool PageReport::ImprimeNaImpressora(QString* erro) const
{
    // Reason given when no current printer is set; kFalhou names the printer that refused the job.
    static const QString kSemImpressora = QStringLiteral("Nenhuma impressora está instalada neste computador.");
    static const QString kFalhou = QStringLiteral("A impressora \"%1\" não aceitou a impressão.\n"
                                                  "Verifique se ela está ligada e conectada.");
    QString motivo;
    const QString impressora = PrintDevices::CurrentPrinter();
    if (PrintCapture* cap = PrintCapture::Active()) {
        if (impressora.isEmpty() || cap->failPrinters.contains(impressora, Qt::CaseInsensitive)) {
            motivo = impressora.isEmpty() ? kSemImpressora : kFalhou.arg(impressora);
        } else {
            cap->Record(PrintDevices::PrintJob{PrintDevices::PrintJob::Page, impressora, {}, titulo_, {},
                                               TextoPlano().split(u'\n')});
            return true;
        }
    } else if (impressora.isEmpty()) {
        motivo = kSemImpressora;
    } else {
        QPrinter printer(QPrinterInfo::printerInfo(impressora), QPrinter::HighResolution);
        Prepara(printer);
        if (Imprime(printer) && printer.printerState() != QPrinter::Error)
            return true;
        motivo = kFalhou.arg(impressora);
    }
    if (erro)
        *erro = motivo;
    return false;
}
