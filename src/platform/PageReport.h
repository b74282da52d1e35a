#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <memory>

struct BandReport;

class QPaintDevice;
class QPrintPreviewDialog;
class QPrinter;
class QTextDocument;
class QWidget;

// A page report. A banded report (platform/ReportBands.h: page header with the
// company block, column header, detail, group header/footer, summary, totals,
// Letter/A4/custom paper) is built from its description and painted page by page
// straight onto the device; saved as PDF, the same pages go through a small writer
// of their own (platform/PdfSimples.h), which keeps long reports fast:
//
//   PageReport rel(std::move(descricao));    // a BandReport
//   rel.Visualiza(parent);                   // preview: pages, zoom, print, "Salvar PDF"
//   rel.ImprimeNaImpressora(&erro);          // "Impressora": the current printer
//   rel.SalvaPdf(arquivo, &erro);
//
// A sheet of free text and pictures (the Wi-Fi QR-code sheet) is built from a title
// with Texto and Imagem; it is laid out as a QTextDocument under its title.
class PageReport {
public:
    enum class Papel { A4, Carta };

    explicit PageReport(const QString& titulo, Papel papel = Papel::A4);
    explicit PageReport(BandReport bandas);
    ~PageReport();
    PageReport(const PageReport&) = delete;
    PageReport& operator=(const PageReport&) = delete;

    QString Titulo() const { return titulo_; }
    Papel PapelUsado() const { return papel_; }

    // A paragraph of a sheet.
    void Texto(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft, int pontos = 0,
               bool negrito = false);
    // A picture of a sheet, centred, with its width in millimetres.
    void Imagem(const QImage& imagem, double larguraMm);

    // Of a banded report, the rows and totals lines it prints under its captions.
    int NumeroLinhas() const;
    // A sheet handed to customers goes without "Página n de m".
    void NumeraPaginas(bool sim) { numera_ = sim; }

    // A sheet's body laid out for a device (nullptr: the screen). The title is drawn apart.
    std::unique_ptr<QTextDocument> Documento(QPaintDevice* dispositivo = nullptr) const;
    // The whole report as plain text: title and header lines, then the body.
    QString TextoPlano() const;

    // Paints every page on the printer (already set up); false when it cannot be opened.
    bool Imprime(QPrinter& printer) const;
    // Saves as a PDF file; false with the reason when it cannot be written.
    bool SalvaPdf(const QString& arquivo, QString* erro = nullptr) const;
    // The preview window, shown modally and maximised with the page at the window's
    // width; it pages, zooms, prints and saves a PDF from its own tool bar. A banded
    // report is laid out once and only the pages on screen are painted. Each print
    // runs the report again from its rows.
    void Visualiza(QWidget* parent = nullptr) const;
    // Straight to the current printer (PrintDevices::CurrentPrinter); false with
    // the reason for the user when there is no printer or the job fails.
    bool ImprimeNaImpressora(QString* erro = nullptr) const;
    // The banded description, when the report was built from one.
    const BandReport* Bandas() const { return bandas_.get(); }
    // A printer set to this report's paper and margins.
    void Prepara(QPrinter& printer) const;

private:
    struct Item;
    QString titulo_;
    Papel papel_;
    QList<Item> fim_;
    bool numera_ = true;
    std::shared_ptr<const BandReport> bandas_;
};

// Opens a print preview maximised with the page at the window's width, so a page
// can be read at once (a sheet's preview and the labels' go through it; a banded
// report has its own, platform/PreviaRelatorio.h).
void PreviaLegivel(QPrintPreviewDialog& janela);
