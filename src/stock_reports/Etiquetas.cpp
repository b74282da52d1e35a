/*
 * Builds label rows for bar-code sheets, reads and rewrites the sheet geometry file, encodes bar
 * codes with zint and paints sheets for preview, printing or PDF. MontaLinhas turns products into
 * rows of four positions. Desenha lays those rows out page by page with a Geometria from
 * LeGeometria, drawing each position's text and bars. Visualiza and SalvaPdf both set up a
 * QPrinter through Prepara and hand it to a Pintura callback that paints the pages. Desenha fits
 * that callback's shape.
 */
#include "stock_reports/Etiquetas.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PageReport.h"

#include <QAction>
#include <QFileDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <zint.h>

namespace Etiquetas {

QList<Linha> MontaLinhas(const QList<Produto>& produtos, int porLinha, int copias)
{
    QList<Linha> linhas;
    // Values outside 1 to 4 are pulled to the nearest bound.
    porLinha = std::clamp(porLinha, 1, 4);
    auto posicao = [](const Produto& p) { return Posicao{p.codigo, p.nome, p.preco.value_or(QString())}; };
    // One of each: products fill rows in turn. For example, three priced products with two per row
    // give rows [A, B] and [C, C], because once i reaches n the last product repeats. An empty
    // list gives no rows.
    if (copias <= 0) {
        const int n = int(produtos.size());
        int i = 0;
        while (i < n) {
            Linha l;
            for (int pos = 0; pos < porLinha; ++pos) {
                // The end of the list is only looked at before a row starts.
                const Produto& p = produtos[std::min(i, n - 1)];
                l[pos] = posicao(p);
                if (i < n)
                    ++i;
                // A product without a price ends its row after its own position, leaving the rest
                // empty.
                if (!p.preco)
                    break;
            }
            linhas << l;
        }
        return linhas;
    }
    for (const Produto& p : produtos) {
        if (!p.preco) {
            Linha l;
            l[0] = posicao(p);
            linhas << l;
            continue;
        }
        Linha l;
        // All four positions are filled even when porLinha is smaller. Desenha skips the positions
        // from porLinha on.
        l.fill(posicao(p));
        // Runs copias + 1 times, so index 1 gives two rows of each product.
        for (int k = 0; k <= copias; ++k)
            linhas << l;
    }
    return linhas;
}

QString ArquivoGeometria()
{
    return Paths::Map(QStringLiteral("c:\\kestrom\\bares\\etiqueta1.INI"));
}

Geometria LeGeometria(const QString& arquivo)
{
    Geometria g;
    // With no file, the struct defaults are used, not the per-line fallbacks below.
    if (!TextFile::Exists(arquivo))
        return g;
    const QStringList l = TextFile::ReadLines(arquivo);
    // A missing or non-integer line i gives the fallback value for that line only.
    auto valor = [&](int i, int ruim) {
        bool ok = false;
        const int v = l.value(i).trimmed().toInt(&ok);
        return ok ? v : ruim;
    };
    g.altura = valor(0, 64);
    g.esquerda = {valor(1, 30), valor(2, 213), valor(3, 385), valor(4, 565)};
    g.topoMm = valor(5, 11);
    g.linha6 = valor(6, 22);
    g.fonte = valor(7, 6);
    return g;
}

QStringList LinhasAjustadas(const QStringList& atuais, const QStringList& campos)
{
    QStringList l = atuais;
    while (l.size() < campos.size())
        l << QString();
    for (int i = 0; i < campos.size(); ++i)
        l[i] = campos[i].trimmed();
    return l;
}

Simbologia EscolheSimbologia(const QString& codigo)
{
    const QString c = codigo.trimmed();
    // Anything other than 13 characters, or any non-digit, goes to Code 39.
    if (c.size() != 13)
        return Simbologia::Code39;
    int soma = 0;
    for (int i = 0; i < 13; ++i) {
        if (c[i] < QLatin1Char('0') || c[i] > QLatin1Char('9'))
            return Simbologia::Code39;
        if (i < 12)
            soma += (c[i].unicode() - '0') * (i % 2 ? 3 : 1);
    }
    return (10 - soma % 10) % 10 == c[12].unicode() - '0' ? Simbologia::Ean13 : Simbologia::Code39;
}

QImage CodigoDeBarras(const QString& codigo, Simbologia s)
{
    zint_symbol* z = ZBarcode_Create();
    if (!z)
        return {};
    // show_hrt 0 leaves out the text under the bars, which Desenha prints itself.
    z->symbology = s == Simbologia::Ean13 ? BARCODE_EANX : BARCODE_CODE39;
    z->show_hrt = 0;
    z->height = 20;
    const QByteArray dados = codigo.trimmed().toLatin1();
    QImage img;
    // zint returns values below 5 for warnings and 5 or more for errors, so a warning still yields
    // an image.
    if (ZBarcode_Encode_and_Buffer(z, reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size()), 0) < 5 &&
        z->bitmap) {
        // The bitmap is 3 bytes per pixel with no padding, while QImage rows may be padded. Each
        // row is therefore copied separately.
        img = QImage(z->bitmap_width, z->bitmap_height, QImage::Format_RGB888);
        for (int y = 0; y < z->bitmap_height; ++y)
            memcpy(img.scanLine(y), z->bitmap + size_t(y) * z->bitmap_width * 3, size_t(z->bitmap_width) * 3);
    }
    ZBarcode_Delete(z);
    return img;
}

namespace {
constexpr double kMargemEsquerdaMm = 10, kMargemBaseMm = 7;
constexpr std::array<int, 4> kBarras{8, 184, 360, 536};
// Millimetres to pixels at 96 per inch: 25.4 mm is 96 px.
double Px(double mm) { return mm * 96 / 25.4; }

// The bars as filled rectangles (crisp on any printer or PDF viewer), read from
// the middle row of the symbol's picture and stretched over the box.
void DesenhaBarras(QPainter& p, const QImage& barras, const QRectF& caixa)
{
    // Only the middle row is read. Pixels with a gray value below 128 count as bar.
    const int y = barras.height() / 2;
    // Each symbol pixel maps to passo box units. For example, 95 symbol pixels over 161 give about
    // 1.69.
    const double passo = caixa.width() / barras.width();
    int x = 0;
    while (x < barras.width()) {
        if (qGray(barras.pixel(x, y)) >= 128) {
            ++x;
            continue;
        }
        const int inicio = x;
        while (x < barras.width() && qGray(barras.pixel(x, y)) < 128)
            ++x;
        p.fillRect(QRectF(caixa.left() + inicio * passo, caixa.top(), (x - inicio) * passo, caixa.height()), Qt::black);
    }
}
}  // namespace

int LinhasPorPagina(const Geometria& g, double alturaPaginaMm)
{
    // Usable height is the page minus the top margin and 7 mm at the bottom. For example, A4 at
    // 297 mm with topoMm 7 gives 283 mm, about 1070 px, which holds 15 rows of 71 px.
    const double util = Px(alturaPaginaMm - g.topoMm - kMargemBaseMm);
    // A zero or negative row height is treated as 1, and at least one row is always returned.
    return std::max(1, int(util / std::max(1, g.altura)));
}

void Desenha(const Folha& f, QPagedPaintDevice& dispositivo, QPainter& p)
{
    const double alturaMm = dispositivo.pageLayout().fullRect(QPageLayout::Millimeter).height();
    const int porPagina = LinhasPorPagina(f.geometria, alturaMm);
    // Maps the 96-per-inch grid to the device's resolution.
    const double escala = p.device()->logicalDpiY() / 96.0;
    QFont fonte(QStringLiteral("Arial"));
    // Sizes in pixels at 96 per inch: the painter is already scaled to that grid.
    fonte.setPixelSize(std::max(1, qRound(f.geometria.fonte * 96 / 72.0)));
    const QString empresa = f.empresa.left(20);
    for (int i = 0; i < f.linhas.size(); ++i) {
        // A new page starts every porPagina rows.
        if (i > 0 && i % porPagina == 0)
            dispositivo.newPage();
        // save and restore around each row keep scale and translate from building up across rows.
        p.save();
        // Page coordinates in pixels at 96 per inch from the page's top left.
        p.scale(escala, escala);
        p.translate(Px(kMargemEsquerdaMm), Px(f.geometria.topoMm) + (i % porPagina) * f.geometria.altura);
        p.setFont(fonte);
        const Linha& l = f.linhas[i];
        for (int pos = 0; pos < 4; ++pos) {
            const int x = f.geometria.esquerda[pos];
            // The company line is printed in all four positions, even past porLinha.
            p.drawText(QRectF(x, 7, 170, 13), Qt::AlignLeft | Qt::AlignVCenter, empresa);
            if (pos >= f.porLinha)
                continue;
            p.drawText(QRectF(x, 20, 170, 13), Qt::AlignLeft | Qt::AlignVCenter, l[pos].nome.left(30));
            p.drawText(QRectF(x, 33, 170, 13), Qt::AlignLeft | Qt::AlignVCenter, l[pos].codigo + QLatin1Char(' ') + l[pos].preco);
            const QString codigo = l[pos].codigo.trimmed();
            if (codigo.isEmpty())
                continue;
            QImage barras = CodigoDeBarras(codigo, EscolheSimbologia(codigo));
            // When EAN-13 encoding gives no image, the same code is tried as Code 39.
            if (barras.isNull() && EscolheSimbologia(codigo) == Simbologia::Ean13)
                barras = CodigoDeBarras(codigo, Simbologia::Code39);
            if (!barras.isNull())
                DesenhaBarras(p, barras, QRectF(kBarras[pos], 48, 161, 17));
        }
        p.restore();
    }
}

namespace {
void Prepara(QPrinter& pr, bool a4, const QString& titulo)
{
    pr.setPageSize(a4 ? QPageSize(QPageSize::A4) : QPageSize(QPageSize::Letter));
    pr.setPageOrientation(QPageLayout::Portrait);
    // The sheet places every label itself from the page's top left.
    pr.setFullPage(true);
    pr.setDocName(titulo);
}
}  // namespace

bool SalvaPdf(const QString& arquivo, bool a4, const QString& titulo, const Pintura& desenha)
{
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(arquivo);
    Prepara(pr, a4, titulo);
    QPainter p;
    // When the file cannot be opened for painting, nothing is drawn and false is returned.
    if (!p.begin(&pr))
        return false;
    desenha(pr, p);
    return p.end();
}

void Visualiza(const QString& titulo, bool a4, const Pintura& desenha, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    Prepara(printer, a4, titulo);
    QPrintPreviewDialog janela(&printer, parent);
    janela.setWindowTitle(titulo);
    PreviaLegivel(janela);
    // The preview repaints through the same callback each time it asks for pages.
    QObject::connect(&janela, &QPrintPreviewDialog::paintRequested, &janela, [&](QPrinter* pr) {
        QPainter p(pr);
        if (p.isActive())
            desenha(*pr, p);
    });
    // The save action is added only when the preview's toolbar is found.
    if (QToolBar* barra = janela.findChild<QToolBar*>()) {
        QAction* salvar = barra->addAction(QStringLiteral("Salvar PDF"));
        QObject::connect(salvar, &QAction::triggered, &janela, [&] {
            QString nome = QFileDialog::getSaveFileName(&janela, QStringLiteral("Salvar PDF"), titulo + QStringLiteral(".pdf"),
                                                        QStringLiteral("PDF (*.pdf)"));
            if (nome.isEmpty())
                return;
            // Adds the extension when the chosen name lacks it, ignoring case.
            if (!nome.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                nome += QStringLiteral(".pdf");
            // The PDF is painted again by the same callback, with the page size the preview was
            // opened with.
            if (!SalvaPdf(nome, a4, titulo, desenha))
                Dialogs::Notice(QStringLiteral("Não foi possível gravar o arquivo ") + nome);
        });
    }
    Modal::Run(janela);
}

}  // namespace Etiquetas
