#pragma once
#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QSizeF>
#include <QString>
#include <QStringView>

// A PDF of text and ruled lines in the standard Helvetica faces, for long report
// pages: no font is embedded or subset, texts go out as WinAnsi (Portuguese accents,
// the euro, dashes, quotes and the ellipsis), each page stream is deflated. Every
// reader has these faces, so the file stays small and is written at disk speed.
//
//   PdfSimples pdf;
//   if (!pdf.Abre(arquivo, titulo)) ...;
//   pdf.NovaPagina(QSizeF(595.3, 841.9));             // points
//   pdf.Texto(28, 40, PdfSimples::Negrito, 12, QStringLiteral("RELATÓRIO"));
//   pdf.Traco(28, 44, 567, 44);
//   if (!pdf.Fecha()) ...;                              // nothing is left behind on failure
class PdfSimples {
public:
    enum Face { Normal, Negrito };

    // The advance of a text in points, as a reader lays it out.
    static double Largura(Face face, double pontos, QStringView texto);
    // The text cut to `largura` points with "…" at its end; whole when it fits.
    static QString Cabe(Face face, double pontos, const QString& texto, double largura);

    // Opens the file for writing; false when it cannot be created.
    bool Abre(const QString& arquivo, const QString& titulo);
    // Starts a page of this size in points.
    void NovaPagina(const QSizeF& tamanho);
    // A text with its baseline at y; x and y in points from the page's top left.
    void Texto(double x, double y, Face face, double pontos, QStringView texto);
    // A thin line, in points from the page's top left.
    void Traco(double x1, double y1, double x2, double y2);
    // Ends the document and puts the file in place; false when it could not be written.
    bool Fecha();

    int Paginas() const { return int(paginas_.size()); }

private:
    void Escreve(const QByteArray& bytes);
    int NovoObjeto();
    void TerminaPagina();

    QSaveFile arquivo_;
    qint64 posicao_ = 0;
    QList<qint64> objetos_;  // file offset of each object, by number - 1
    QList<int> paginas_;     // page object numbers
    QByteArray conteudo_;    // the stream of the page being drawn
    QSizeF tamanho_;
    bool aberta_ = false, emTexto_ = false;
    int face_ = -1;
    double pontos_ = 0;
    qint64 linhaX_ = 0, linhaY_ = 0;  // the last text's place, in hundredths of a point
};
