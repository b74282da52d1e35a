/*
 * Product and category icons kept as small JPEG files in one images folder, each named prefix +
 * six-digit code + ".jpg". ArquivoImagem turns a prefix and code into a path, refusing names with
 * separators or a colon and any path that lands outside the folder. MostraImagem loads that file
 * into a label. AlteraImagem asks for a picture, and GravaImagem scales it to 47 pixels high using
 * TamanhoMiniatura and writes it through QSaveFile, after which the label is reloaded.
 */
#include "foundation/FotosProduto.h"

#include "foundation/Cadastro.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

namespace Cadastro {

QGroupBox* PainelImagem(QWidget* parent, QLabel** imagem, QPushButton** altera)
{
    auto* painel = new QGroupBox(QStringLiteral("Icone do Produto"), parent);
    auto* pl = new QVBoxLayout(painel);
    *imagem = new QLabel(painel);
    (*imagem)->setMinimumSize(64, 52);
    (*imagem)->setAlignment(Qt::AlignCenter);
    *altera = new QPushButton(QStringLiteral("&Alterar Imagem"), painel);
    pl->addWidget(*imagem);
    pl->addWidget(*altera);
    return painel;
}

namespace {
QString PastaImagens() { return Paths::Map(QStringLiteral("c:\\kestrom\\bares\\imagens")); }

// The code as its picture is named: a whole number with six digits, any other text trimmed.
QString NomeCodigo(const QString& texto)
{
    // For example, "12" becomes "000012", while " AB " becomes "AB".
    const auto c = CodigoDe(texto);
    return c ? Formata(*c, 6) : texto.trimmed();
}
}  // namespace

QString ArquivoImagem(const QString& prefixo, const QString& codigo)
{
    // The code is trimmed first. Prefix "G" with code "000012" gives "G000012.jpg", and a blank
    // code gives an empty path.
    const QString nome = prefixo + codigo.trimmed() + QStringLiteral(".jpg");
    if (codigo.trimmed().isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(u':'))
        return QString();
    const QString arquivo = Paths::Map(QStringLiteral("c:\\kestrom\\bares\\imagens\\") + nome);
    // The mapped path must also lie inside the images folder; any other path yields an empty
    // result.
    return Paths::IsInside(arquivo, PastaImagens()) ? arquivo : QString();
}

std::optional<QSize> TamanhoMiniatura(const QSize& original)
{
    // The scale is the height over 47 rounded to the nearest whole number, halves
    // to the even neighbour (nearbyint in the default rounding mode).
    const double r = std::nearbyint(original.height() / 47.0);
    // A height below 24 rounds to 0 (23/47 ≈ 0.49) and is refused, while 24/47 ≈ 0.51 rounds to 1.
    // So 24 pixels is the least height accepted.
    if (r < 1)
        return std::nullopt;
    // For example, 800×600 gives a scale of 600/47 ≈ 12.77, rounded to 13, and a width of 800/13 ≈
    // 61.5, rounded to 62, so the result is 62×47. The width is never below 1.
    return QSize(qMax(1, int(std::nearbyint(original.width() / r))), 47);
}

void MostraImagem(QLabel* imagem, QLineEdit* codigo, const QString& prefixo)
{
    imagem->clear();
    // With an empty code the label stays blank and the field is left untouched.
    if (codigo->text().isEmpty())
        return;
    // The field itself is rewritten to the normalized code, so "12" becomes "000012" on screen.
    codigo->setText(NomeCodigo(codigo->text()));
    const QString arquivo = ArquivoImagem(prefixo, codigo->text());
    QImage img;
    // A missing or unreadable file leaves the label cleared.
    if (!arquivo.isEmpty() && img.load(arquivo))
        imagem->setPixmap(QPixmap::fromImage(img));
}

QString GravaImagem(const QString& origem, const QString& destino)
{
    QImageReader leitor(origem);
    // Orientation stored in the file is applied before the size is worked out.
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (img.isNull())
        return QStringLiteral("  Não foi possível ler a imagem  ");
    const auto tamanho = TamanhoMiniatura(img.size());
    if (!tamanho)
        return QStringLiteral("  Imagem muito pequena: precisa ter ao menos 24 pixels de altura  ");
    // The image is converted to RGB32 so it has no alpha channel, which JPEG cannot store.
    const QImage menor = RedimensionaImagem(img, tamanho->width(), tamanho->height()).convertToFormat(QImage::Format_RGB32);
    // The folder is created when it is missing; if that fails, the failure shows up at open below.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // The old picture stays until the new one is completely written.
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(arquivo.errorString());
    QImageWriter escritor(&arquivo, "jpg");
    if (!escritor.write(menor)) {
        // Cancelling drops the partial write and keeps the previous picture.
        arquivo.cancelWriting();
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(escritor.errorString());
    }
    if (!arquivo.commit())
        return QStringLiteral("  Não foi possível gravar a imagem: %1  ").arg(arquivo.errorString());
    return QString();
}

void AlteraImagem(QWidget* parent, QLabel* imagem, QLineEdit* codigo, const QString& prefixo)
{
    // The code is normalized as in MostraImagem, but the field is not rewritten. An unusable code
    // means no dialog opens at all.
    const QString destino = ArquivoImagem(prefixo, NomeCodigo(codigo->text()));
    if (destino.isEmpty())
        return;
    QFileDialog d(parent, QStringLiteral("Abrir Imagem"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif);;Todos (*)"));
    // Cancelling, or closing without a chosen file, leaves the stored picture and the label as
    // they were.
    if (Modal::Run(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    if (const QString recusa = GravaImagem(d.selectedFiles().first(), destino); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        return;
    }
    QImage img;
    // The label is reloaded from the written file, so it shows the 47-pixel copy that was actually
    // stored.
    imagem->clear();
    if (img.load(destino))
        imagem->setPixmap(QPixmap::fromImage(img));
}

}  // namespace Cadastro
