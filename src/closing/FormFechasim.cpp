#include "closing/FormFechasim.h"

#include "foundation/CampoSimNao.h"
#include "foundation/Config.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool PreContaObrigatoria()
{
    return !ExisteConfig(kArquivoFechasim) || LeConfig(kArquivoFechasim, 0).trimmed() == QLatin1String("S");
}

QString GravaFechasim(const QString& digitado)
{
    // Only a capital N turns the requirement off.
    const QString valor = digitado.trimmed() == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
    QString erro;
    if (!GravaConfig(kArquivoFechasim, {valor}, &erro))
        Dialogs::Error(erro);
    return valor;
}

TFormFechasim::TFormFechasim(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Força fechamento"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Forçar imprimir pre conta de"), this));
    lay->addWidget(new QLabel(QStringLiteral("fechamento "), this));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Forçar imprimir"), this));
    Edit1 = new QLineEdit(PreContaObrigatoria() ? QStringLiteral("S") : QStringLiteral("N"), this);
    linha->addWidget(Edit1);
    linha->addWidget(new QLabel(QStringLiteral("S/N"), this));
    lay->addLayout(linha);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    lay->addWidget(BitBtn1);

    // "N" typed over the preset "S" gives "N"; anything else is refused naming the field.
    Cadastro::CampoSimNao(Edit1, QStringLiteral("Forçar imprimir"));
    // Enter confirms the letter typed: it only moved to "Confirmar", and a second
    // Enter was needed.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFechasim::BitBtn1Click);
}

void TFormFechasim::BitBtn1Click()
{
    const std::optional<QString> valor = Cadastro::LeSimNao(Edit1);
    if (!valor)
        return;
    Edit1->setText(GravaFechasim(*valor));
    accept();
}
