#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// The bar-code label sheet: label rows of up to four positions, the sheet geometry
// of "etiqueta1.INI" and the drawing of the sheet.
namespace Etiquetas {

struct Posicao {
    QString codigo, nome, preco;
    bool operator==(const Posicao&) const = default;
};
using Linha = std::array<Posicao, 4>;

// A product as read: its price is nullopt when it has none and prices are printed.
struct Produto {
    QString codigo, nome;
    std::optional<QString> preco;
};

// The label rows. `copias` is the index of "Opção de impressão" (0: "01 de cada",
// k: k + 1 rows of each product); `porLinha` 1..4. With one of each, products fill
// the rows in turn and a row the list ends inside repeats the last product; a
// product without a price gets one label without it and ends its row.
QList<Linha> MontaLinhas(const QList<Produto>& produtos, int porLinha, int copias);

// The sheet geometry, in pixels at 96 per inch unless said.
struct Geometria {
    int altura = 71;                          // line 0: height of a row of labels
    std::array<int, 4> esquerda{8, 184, 360, 536};  // lines 1-4: left edge of each column's text
    int topoMm = 7;                           // line 5: top margin of the page
    int linha6 = 16;                          // line 6: kept, no effect
    int fonte = 7;                            // line 7: font size of the text lines
};
// "etiqueta1.INI" under the installation root.
QString ArquivoGeometria();
// The geometry of the file: no file gives 71/8/184/360/536/7/16/7; a missing or bad
// line gives 64/30/213/385/565/11/22/6 for that line.
Geometria LeGeometria(const QString& arquivo);
// The file's lines after the adjust window saves its six fields: the fields replace
// lines 0 to 5 and every other line of the file is kept.
QStringList LinhasAjustadas(const QStringList& atuais, const QStringList& campos);

enum class Simbologia { Ean13, Code39 };
// EAN-13 for 13 digits whose check digit is right; Code 39 otherwise.
Simbologia EscolheSimbologia(const QString& codigo);
// The bars of the code (no text under them); a null image when it cannot be encoded.
QImage CodigoDeBarras(const QString& codigo, Simbologia s);

// Paints the rows on the device's pages: company line, name, code and price, bar code.
struct Folha {
    QList<Linha> linhas;
    int porLinha = 4;
    QString empresa;
    Geometria geometria;
};
void Desenha(const Folha& folha, QPagedPaintDevice& dispositivo, QPainter& p);
// A sheet painted by `desenha` page by page from the page's top left: previewed
// (printing and "Salvar PDF" from the preview) or saved as PDF.
using Pintura = std::function<void(QPagedPaintDevice&, QPainter&)>;
void Visualiza(const QString& titulo, bool a4, const Pintura& desenha, QWidget* parent);
bool SalvaPdf(const QString& arquivo, bool a4, const QString& titulo, const Pintura& desenha);

// The rows that fit one page of the given height in millimetres.
int LinhasPorPagina(const Geometria& g, double alturaPaginaMm);

}  // namespace Etiquetas
