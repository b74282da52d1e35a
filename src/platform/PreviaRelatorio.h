#pragma once
#include <QDialog>
#include <functional>
#include <memory>

struct BandReport;

class QAction;
class QPrinter;
class QSpinBox;

namespace ReportBands {
class Diagramado;
}

// "Salvar PDF" of a preview: the file dialog (through Modal::Run), ".pdf" added when
// the name has no such ending, then `salva`; a notice tells why when it cannot.
void SalvaPdfEscolhido(QWidget* janela, const QString& titulo,
                       const std::function<bool(const QString& arquivo, QString* erro)>& salva);

// The preview of a banded report: the report is laid out once and only the pages
// on screen are built and painted, so a year's listing of thousands of pages opens
// as fast as a short one. Pages stand one under another; the tool bar pages, zooms,
// prints and saves a PDF. Opens maximised with the page at the window's width.
class PreviaRelatorio : public QDialog {
    Q_OBJECT
public:
    // `salvaPdf` saves the report into the file the user chose ("Salvar PDF"); false
    // with the reason when it cannot. The report must outlive the window.
    using SalvaPdfFn = std::function<bool(const QString& arquivo, QString* erro)>;
    PreviaRelatorio(const BandReport& r, SalvaPdfFn salvaPdf, QWidget* parent = nullptr);
    ~PreviaRelatorio() override;

    int Paginas() const;
    // The page at the top of the window (from 0).
    int PaginaAtual() const;
    void VaiPara(int pagina);
    // Pages built so far: only those that came on screen.
    int PaginasConstruidas() const;
    // The pages the last painting showed.
    QList<int> PaginasNaTela() const { return naTela_; }
    // Page width in pixels per printer unit.
    double Zoom() const { return zoom_; }

private:
    class Folhas;
    void AjustaLargura();
    void DefineZoom(double zoom);
    void Imprime();
    void SalvaPdf();
    void MostraPagina();
    void Rola(int pagina);

    const BandReport& r_;
    SalvaPdfFn salvaPdf_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ReportBands::Diagramado> diagramado_;
    Folhas* folhas_ = nullptr;
    QSpinBox* numero_ = nullptr;
    double zoom_ = 0.1;
    bool ajustaLargura_ = true;
    QList<int> naTela_;
};
