#include "stock_reports/FormExpExcel.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Planilha.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>

TFormExpExcel::TFormExpExcel(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Exporta para Excel"), QStringLiteral("Exportar Excel"), parent)
{
    BitBtn1 = new QPushButton(QStringLiteral("Exportar Arquivo de Produtos"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Exportar Arquivo de Fornecedores"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Exportar Arquivo de Clientes"), this);
    Botoes(QString(), QStringLiteral("Retornar"), {BitBtn1, BitBtn2, BitBtn4});
    BitBtnImprimir->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExpExcel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExpExcel::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormExpExcel::BitBtn4Click);
}

void TFormExpExcel::BitBtn1Click()
{
    Exporta(QStringLiteral("select codigo,nome,valor,unidade,custo,medio from produtos order by codigo"), true);
}

void TFormExpExcel::BitBtn2Click()
{
    Exporta(QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,estadual,cnpj from fornecedor order by codigo"),
            false);
}

void TFormExpExcel::BitBtn4Click()
{
    Exporta(QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,vededor,nasc,rg,cpf from clientes order by codigo"),
            false);
}

void TFormExpExcel::Exporta(const QString& sql, bool produtos)
{
    Planilha::Tabela tabela;
    const bool lido = CamposEstoque::Executa([&] {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, QStringLiteral("open"));
        auto codigo = [](const QString& c) { return QStringLiteral("Cod:") + c; };
        tabela = Planilha::LeConsulta(
            q, produtos ? std::function<QString(const QString&)>(codigo) : nullptr, [&](int recNo, int total) {
                if (total > 1)
                    ProgressBar1->setValue(qBound(0, recNo * 100 / (total - 1), 100));
                QApplication::processEvents();
            });
        q.finish();
    });
    ProgressBar1->setValue(0);
    if (!lido)
        return;
    const QString arquivo = Planilha::ArquivoTemporario();
    QString erro;
    if (arquivo.isEmpty()) {
        Dialogs::Error(QStringLiteral("Não foi possível criar um arquivo temporário para a planilha."));
        return;
    }
    if (!Planilha::Grava(arquivo, tabela, &erro)) {
        Dialogs::Error(erro);
        return;
    }
    UltimoArquivo = arquivo;
    if (!Planilha::AbreArquivo(arquivo))
        Dialogs::Notice(QStringLiteral("Nenhum programa de planilhas foi encontrado para abrir o arquivo.\n"
                                       "A planilha foi gravada em: ") +
                        arquivo);
}
