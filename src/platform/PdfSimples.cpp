/*
 * Writes a PDF file directly, object by object, for text and lines in the two standard Helvetica
 * faces. Abre writes the header and the fixed objects (catalog, two fonts, document information)
 * and keeps every object's byte offset in objetos_. NovaPagina, Texto and Traco build one page's
 * content stream in memory, and TerminaPagina deflates it and writes it with its page object when
 * the next page starts or at the end. Fecha then writes the page tree as object 2, the
 * cross-reference table and the trailer, and commits the file. Largura and Cabe measure text with
 * the same width tables and need no file.
 */
#include "platform/PdfSimples.h"

#include "platform/Relogio.h"

#include <QDateTime>
#include <cmath>

namespace {

// Advance widths of the standard Helvetica faces in 1/1000 em, by WinAnsi code
// from 32 to 255 (the faces' published metrics).
constexpr short kHelvetica[224] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 333, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 333, 556,
    556, 556, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 556, 611, 556,
    556, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 556, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 333, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 578, 537, 278, 333, 333, 365, 333, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
// Same layout as the regular face's table: the index is the WinAnsi code minus 32.
constexpr short kHelveticaNegrito[224] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 333, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 333, 611,
    556, 611, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 611, 611, 611,
    611, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 611, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 333, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 333, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

// WinAnsi codes 128 to 159, by the character they stand for.
constexpr struct {
    // Searched linearly by WinAnsi; only characters in this list get a code from 128 to 159.
    char16_t unicode;
    unsigned char codigo;
} kWinAnsiAlto[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

// The WinAnsi code a character is shown with: breaks and controls as blanks, what
// the encoding lacks as "?".
unsigned char WinAnsi(char16_t c)
{
    // Controls map to a blank, so the result is never below 32 and, minus 32, indexes the width
    // tables. ASCII from space to tilde and Latin-1 from 0xA0 keep their own value; 0x7F and the
    // C1 range are not in the table and end as "?".
    if (c < 0x20)
        return ' ';
    if (c < 0x7F || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (const auto& a : kWinAnsiAlto)
        if (a.unicode == c)
            return a.codigo;
    // Line and paragraph separators print as blanks, like other breaks.
    if (c == 0x2028 || c == 0x2029)
        return ' ';
    return '?';
}

// Calls cada with one WinAnsi code per shown character.
template <typename Cada>
void PorCodigo(QStringView texto, Cada cada)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // A character beyond the 16-bit plane is one "?", not two.
        if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(texto[i - 1].unicode()))
            continue;
        cada(WinAnsi(c));
    }
}

// Width of a text in thousandths of an em, the sum of each code's table entry; times a size in
// points and divided by 1000, it gives points.
int Milesimos(PdfSimples::Face face, QStringView texto)
{
    const short* w = face == PdfSimples::Negrito ? kHelveticaNegrito : kHelvetica;
    int total = 0;
    PorCodigo(texto, [&](unsigned char c) { total += w[c - 32]; });
    return total;
}

// Example: "A" becomes <FEFF0041>. OR-ing in 0x10000 makes number() produce five hex digits, and
// dropping the first leaves four with leading zeros.
QByteArray TextoPdf(const QString& texto)
{
    // Document information strings go as UTF-16 so any title survives.
    QByteArray b("<FEFF");
    for (const QChar c : texto)
        b += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return b + '>';
}

// Places go in hundredths of a point: well below what a printer shows.
qint64 Centesimos(double v)
{
    // Example: 12.345 becomes 1235, and -0.004 becomes 0.
    return std::llround(v * 100);
}

// Writes hundredths as a decimal with no trailing zeros and no exponent: 1250 as "12.5", 1205 as
// "12.05", 300 as "3", -30 as "-0.3". The integer digits are collected in reverse, then written
// back to front.
void Centesimos(QByteArray& b, qint64 c)
{
    if (c < 0) {
        b += '-';
        c = -c;
    }
    char buf[24];
    int n = 0;
    qint64 inteiro = c / 100;
    const int frac = int(c % 100);
    do {
        buf[n++] = char('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro > 0);
    while (n > 0)
        b += buf[--n];
    if (frac != 0) {
        b += '.';
        b += char('0' + frac / 10);
        if (frac % 10)
            b += char('0' + frac % 10);
    }
}

void Numero(QByteArray& b, double v)
{
    Centesimos(b, Centesimos(v));
}

}  // namespace

// Example: a text 2500 thousandths wide at 12 points is 30 points.
double PdfSimples::Largura(Face face, double pontos, QStringView texto)
{
    return Milesimos(face, texto) * pontos / 1000.0;
}

// Compares whole thousandths of an em: a width of 50 points at 10 points allows 5000. The 1e-6
// keeps a width that is exactly enough from losing a unit to floating-point error.
QString PdfSimples::Cabe(Face face, double pontos, const QString& texto, double largura)
{
    const int limite = int(std::floor(largura * 1000.0 / pontos + 1e-6));
    if (Milesimos(face, texto) <= limite)
        return texto;
    const QString reticencias(QChar(0x2026));
    const int resto = limite - Milesimos(face, reticencias);
    // If even the ellipsis alone does not fit, the result is empty.
    if (resto < 0)
        return QString();
    const short* w = face == Negrito ? kHelveticaNegrito : kHelvetica;
    int usado = 0;
    qsizetype n = 0;
    // Keeps characters from the start while their widths fit in what the ellipsis leaves.
    for (; n < texto.size(); ++n) {
        const int c = WinAnsi(texto[n].unicode()) - 32;
        if (usado + w[c] > resto)
            break;
        usado += w[c];
    }
    // The cut never ends on the first half of a surrogate pair, so the text stays valid UTF-16.
    if (n > 0 && texto[n - 1].isHighSurrogate())
        --n;
    return texto.left(n) + reticencias;
}

bool PdfSimples::Abre(const QString& arquivo, const QString& titulo)
{
    arquivo_.setFileName(arquivo);
    if (!arquivo_.open(QIODevice::WriteOnly))
        return false;
    aberta_ = true;
    Escreve("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // 1 catalog, 2 page tree (written last), 3 and 4 the faces, 5 the document information.
    objetos_ = QList<qint64>(5, 0);
    objetos_[0] = posicao_;
    Escreve("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    objetos_[2] = posicao_;
    Escreve("3 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n");
    objetos_[3] = posicao_;
    Escreve("4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>\nendobj\n");
    objetos_[4] = posicao_;
    // The creation date comes from Relogio::Agora in the PDF date form D:yyyyMMddHHmmss.
    const QString agora = Relogio::Agora().toString(QStringLiteral("yyyyMMddHHmmss"));
    Escreve("5 0 obj\n<< /Title " + TextoPdf(titulo) + " /Producer " + TextoPdf(QStringLiteral("Kestrom"))
            + " /CreationDate (D:" + agora.toLatin1() + ") >>\nendobj\n");
    return true;
}

// Every write in the class goes through here, so posicao_ is the file offset that the
// cross-reference table needs.
void PdfSimples::Escreve(const QByteArray& bytes)
{
    arquivo_.write(bytes);
    posicao_ += bytes.size();
}

// Records the current offset as the next object's start and returns its number, which is its index
// plus one.
int PdfSimples::NovoObjeto()
{
    objetos_ << posicao_;
    return int(objetos_.size());
}

// Closes the previous page first; a 0 pushed into paginas_ marks a page whose object is not
// written yet. Resetting face_ to -1 makes the page's first text set its font.
void PdfSimples::NovaPagina(const QSizeF& tamanho)
{
    TerminaPagina();
    tamanho_ = tamanho;
    paginas_ << 0;
    conteudo_.resize(0);  // keeps the buffer of the last page
    conteudo_ += "0.3 w\n";
    emTexto_ = false;
    face_ = -1;
}

// A text object is opened lazily and kept open across consecutive texts. Inside it, Td moves from
// the previous line's start, so linhaX_ and linhaY_ restart at 0 with each BT, which starts from
// the origin. The font is set again only when the face or size changes.
void PdfSimples::Texto(double x, double y, Face face, double pontos, QStringView texto)
{
    if (!emTexto_) {
        conteudo_ += "BT\n";
        emTexto_ = true;
        linhaX_ = linhaY_ = 0;
    }
    if (face_ != face || pontos_ != pontos) {
        conteudo_ += face == Negrito ? "/F2 " : "/F1 ";
        Numero(conteudo_, pontos);
        conteudo_ += " Tf\n";
        face_ = face;
        pontos_ = pontos;
    }
    // Each text's place is relative to the last one's: short operands, a smaller
    // stream. Both are rounded first, so the steps add up to the place exactly.
    const qint64 px = Centesimos(x), py = Centesimos(tamanho_.height() - y);
    Centesimos(conteudo_, px - linhaX_);
    conteudo_ += ' ';
    Centesimos(conteudo_, py - linhaY_);
    conteudo_ += " Td(";
    linhaX_ = px;
    linhaY_ = py;
    // Parentheses and backslashes are escaped so the literal string stays balanced.
    PorCodigo(texto, [&](unsigned char c) {
        if (c == '(' || c == ')' || c == '\\')
            conteudo_ += '\\';
        conteudo_ += char(c);
    });
    conteudo_ += ")Tj\n";
}

// Lines are drawn outside a text object, so an open one is ended first. The 0.3 line width set in
// NovaPagina applies; y is flipped as for texts, and the coordinates are absolute.
void PdfSimples::Traco(double x1, double y1, double x2, double y2)
{
    if (emTexto_) {
        conteudo_ += "ET\n";
        emTexto_ = false;
    }
    const double h = tamanho_.height();
    Numero(conteudo_, x1);
    conteudo_ += ' ';
    Numero(conteudo_, h - y1);
    conteudo_ += " m ";
    Numero(conteudo_, x2);
    conteudo_ += ' ';
    Numero(conteudo_, h - y2);
    conteudo_ += " l S\n";
}

// Does nothing when no page is open or the last one is already written, so NovaPagina and Fecha
// can both call it.
void PdfSimples::TerminaPagina()
{
    if (paginas_.isEmpty() || paginas_.last() != 0)
        return;
    if (emTexto_)
        conteudo_ += "ET\n";
    emTexto_ = false;
    // The fastest deflate level: report pages are plain text and shrink about as much.
    const QByteArray z = qCompress(conteudo_, 1);
    const qsizetype tamanhoZ = z.size() - 4;  // qCompress puts the plain length first
    // The stream object is written first so the page object can name its number.
    const int fluxo = NovoObjeto();
    Escreve(QByteArray::number(fluxo) + " 0 obj\n<< /Length " + QByteArray::number(tamanhoZ)
            + " /Filter /FlateDecode >>\nstream\n");
    // What follows qCompress's 4-byte length is a zlib stream, which is what /FlateDecode reads.
    Escreve(QByteArray::fromRawData(z.constData() + 4, tamanhoZ));
    Escreve("\nendstream\nendobj\n");
    const int pagina = NovoObjeto();
    QByteArray caixa;
    // MediaBox is the page size in points, measured from the origin.
    Numero(caixa, tamanho_.width());
    caixa += ' ';
    Numero(caixa, tamanho_.height());
    Escreve(QByteArray::number(pagina) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + caixa
            + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + QByteArray::number(fluxo)
            + " 0 R >>\nendobj\n");
    paginas_.last() = pagina;
}

// Returns false if the document was never opened or was already closed.
bool PdfSimples::Fecha()
{
    if (!aberta_)
        return false;
    aberta_ = false;
    // A document has at least one page.
    if (paginas_.isEmpty())
        NovaPagina(QSizeF(595.28, 841.89));
    // An empty document has already been given a blank A4 page of 595.28 by 841.89 points.
    TerminaPagina();
    // The page tree is written last, since it lists every page object number.
    objetos_[1] = posicao_;
    QByteArray filhos;
    for (int p : paginas_)
        filhos += QByteArray::number(p) + " 0 R ";
    Escreve("2 0 obj\n<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(paginas_.size())
            + " >>\nendobj\n");
    const qint64 xref = posicao_;
    // One entry per object plus the free entry 0, each exactly 20 bytes: a ten-digit offset, the
    // generation and the type.
    QByteArray x = "xref\n0 " + QByteArray::number(objetos_.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 o : objetos_)
        x += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    x += "trailer\n<< /Size " + QByteArray::number(objetos_.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n"
         + QByteArray::number(xref) + "\n%%EOF\n";
    Escreve(x);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    return arquivo_.commit();
}
