/*
 * A dialog that edits the first six lines of the label geometry file: row height, the four column
 * left edges and the top margin. The fields start from the built-in values and are then
 * overwritten from the file when it exists. Confirmar writes them back through
 * Etiquetas::LinhasAjustadas, so any later lines survive.
 */
#include "stock_reports/FormAjuEti1.h"

#include "foundation/Cadastro.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "stock_reports/Etiquetas.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const std::array<const char*, 6> kPadrao{"71", "8", "184", "360", "536", "7"};
}

TFormAjuEti1::TFormAjuEti1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Ajustar Etiqueta :."));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QStringList rotulos = {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
                                 QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
                                 QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
                                 QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
                                 QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
                                 QStringLiteral("Alinhamento do top da Etiqueta (Vertical)")};
    for (int i = 0; i < 6; ++i) {
        Campos[i] = new QLineEdit(this);
        form->addRow(rotulos[i], Campos[i]);
    }
    lay->addLayout(form);
    lay->addWidget(new QLabel(QStringLiteral("Coordenadas informadas em Pixels"), this));
    lay->addWidget(new QLabel(QStringLiteral("Somente informar numeros inteiros"), this));
    auto* restaurar = new QPushButton(QStringLiteral("Restaurar Padrão"), this);
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    auto* retornar = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addLayout(Cadastro::Botoes({restaurar, confirmar, retornar}));
    connect(restaurar, &QPushButton::clicked, this, &TFormAjuEti1::RestauraPadrao);
    connect(confirmar, &QPushButton::clicked, this, &TFormAjuEti1::Confirmar);
    connect(retornar, &QPushButton::clicked, this, &QDialog::reject);

    // Defaults first, so that with no file the fields still show numbers.
    RestauraPadrao();
    const QString arquivo = Etiquetas::ArquivoGeometria();
    if (TextFile::Exists(arquivo)) {
        const QStringList l = TextFile::ReadLines(arquivo);
        for (int i = 0; i < 6; ++i)
            Campos[i]->setText(l.value(i));
    }
}

void TFormAjuEti1::RestauraPadrao()
{
    for (int i = 0; i < 6; ++i)
        Campos[i]->setText(QString::fromLatin1(kPadrao[i]));
}

void TFormAjuEti1::Confirmar()
{
    const QString arquivo = Etiquetas::ArquivoGeometria();
    QStringList campos;
    for (QLineEdit* c : Campos)
        campos << c->text();
    // Lines 6 and 7 (and any after them) are not edited here: they are kept.
    QString erro;
    // The text is saved as typed. LeGeometria later replaces any line that does not parse with its
    // per-line fallback.
    if (!TextFile::WriteLines(arquivo, Etiquetas::LinhasAjustadas(TextFile::ReadLines(arquivo), campos), &erro)) {
        // On a write failure the dialog stays open with the fields as typed.
        Dialogs::Error(erro);
        return;
    }
    accept();
}
