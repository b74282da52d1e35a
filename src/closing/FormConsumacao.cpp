#include "closing/FormConsumacao.h"

#include "closing/Campos.h"
#include "foundation/Cadastro.h"
#include "foundation/Config.h"
#include "foundation/PtBr.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString TextoConsumacao()
{
    const QString linha = LeConfig(kArquivoConsumacao, 0);
    return PtBr::ParseNumber(linha) ? linha : QStringLiteral("0");
}

Decimal ConsumacaoMinima()
{
    const auto v = PtBr::ParseNumber(LeConfig(kArquivoConsumacao, 0));
    return v ? Decimal::FromDouble(*v) : Decimal{};
}

QString GravaConsumacao(const QString& digitado)
{
    const QString valor = PtBr::ParseNumber(digitado) ? digitado : QStringLiteral("0");
    QString erro;
    if (!GravaConfig(kArquivoConsumacao, {valor}, &erro))
        Dialogs::Error(erro);
    return valor;
}

TFormConsumacao::TFormConsumacao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(":: Consumação Minima ::"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informar Valor da Consumação Minima"), this));
    lay->addWidget(new QLabel(QStringLiteral("Valor"), this));
    Edit1 = new QLineEdit(TextoConsumacao(), this);
    lay->addWidget(Edit1);
    lay->addWidget(new QLabel(QStringLiteral("Deixe o valor 0 (zero) para não cobrar consumação"), this));
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    lay->addWidget(BitBtn1);

    Cadastro::PontoVirgula(Edit1);
    EnterMoveFoco(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConsumacao::BitBtn1Click);
}

void TFormConsumacao::BitBtn1Click()
{
    Edit1->setText(GravaConsumacao(Edit1->text()));
    accept();
}
