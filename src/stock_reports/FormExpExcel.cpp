/*
 * Builds the export dialog on SelecaoEstoque and turns each of its three buttons into one Exporta
 * call with a fixed query, a list name and a flag for code prefixing. Exporta reads the whole
 * query into a Planilha::Tabela under CamposEstoque::Executa, moving the progress bar as rows
 * arrive. It then asks Planilha for a new file name in the folder of Pasta, writes the table there
 * and hands the file to the desktop opener. The folder field is read-only and changes only through
 * SpeedButtonPastaClick; UltimoArquivo keeps the last file written.
 */
#include "stock_reports/FormExpExcel.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Relogio.h"
#include "stock_reports/CamposEstoque.h"
#include "stock_reports/Planilha.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>

TFormExpExcel::TFormExpExcel(QWidget* parent)
    : SelecaoEstoque(QStringLiteral("Exporta para Excel"), QStringLiteral("Exportar Excel"), parent)
{
    BitBtn1 = new QPushButton(QStringLiteral("Exportar Arquivo de Produtos"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Exportar Arquivo de Fornecedores"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Exportar Arquivo de Clientes"), this);
    // The workbook is saved where the user can find it again (it used to sit under a
    // random name in the temporary folder): the program's folder, or one picked here.
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    // Pasta starts at the program's folder in native separators; each place that reads it converts
    // back with fromNativeSeparators before use.
    Pasta = new QLineEdit(QDir::toNativeSeparators(Paths::ProgramFolder()), linha);
    Pasta->setReadOnly(true);
    Pasta->setMinimumWidth(320);
    SpeedButtonPasta = new QToolButton(linha);
    SpeedButtonPasta->setText(QStringLiteral("..."));
    h->addWidget(Pasta, 1);
    h->addWidget(SpeedButtonPasta);
    campos->addRow(QStringLiteral("Salvar em"), linha);
    // Botoes gets an empty print caption and the three export buttons; the inherited print button
    // is hidden next, so only the exports and Retornar are offered.
    Botoes(QString(), QStringLiteral("Retornar"), {BitBtn1, BitBtn2, BitBtn4});
    BitBtnImprimir->hide();
    connect(SpeedButtonPasta, &QToolButton::clicked, this, &TFormExpExcel::SpeedButtonPastaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExpExcel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExpExcel::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormExpExcel::BitBtn4Click);
}

void TFormExpExcel::BitBtn1Click()
{
    // Only the products export passes true, which gives Planilha the function that puts Cod: in
    // front of each code; the other two pass nullptr.
    Exporta(QStringLiteral("select codigo,nome,valor,unidade,custo,medio from produtos order by codigo"),
            QStringLiteral("Produtos"), true);
}

void TFormExpExcel::BitBtn2Click()
{
    Exporta(QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,estadual,cnpj from fornecedor order by codigo"),
            QStringLiteral("Fornecedores"), false);
}

void TFormExpExcel::BitBtn4Click()
{
    Exporta(QStringLiteral("select codigo,nome,cidade,estado,cep,fone,fax,vededor,nasc,rg,cpf from clientes order by codigo"),
            QStringLiteral("Clientes"), false);
}

void TFormExpExcel::SpeedButtonPastaClick()
{
    QFileDialog d(this, QStringLiteral("Salvar em"), QDir::fromNativeSeparators(Pasta->text()));
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    // The folder changes only on Accepted with at least one selection; cancelling leaves Pasta as
    // it was.
    if (Modal::Run(d) == QDialog::Accepted && !d.selectedFiles().isEmpty())
        Pasta->setText(QDir::toNativeSeparators(d.selectedFiles().constFirst()));
}

QString TFormExpExcel::MensagemGravada(const QString& arquivo, const QString& falha)
{
    // An empty falha stands for no program found; any other text is what the started program
    // answered, shown after the fixed prefix.
    const QString motivo = falha.isEmpty()
                               ? QStringLiteral("Nenhum programa de planilhas foi encontrado para abrir o arquivo.")
                               : QStringLiteral("O programa de planilhas não abriu o arquivo: ") + falha;
    return motivo + QStringLiteral("\nA planilha foi gravada em: ") + QDir::toNativeSeparators(arquivo);
}

void TFormExpExcel::Exporta(const QString& sql, const QString& lista, bool produtos)
{
    Planilha::Tabela tabela;
    // When Executa reports failure, nothing is written and no file is created.
    const bool lido = CamposEstoque::Executa([&] {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, QStringLiteral("open"));
        auto codigo = [](const QString& c) { return QStringLiteral("Cod:") + c; };
        tabela = Planilha::LeConsulta(
            q, produtos ? std::function<QString(const QString&)>(codigo) : nullptr, [&](int recNo, int total) {
                // With total 5 and recNo 2 the bar shows 2*100/4 = 50, and qBound keeps the value
                // within 0..100; a total of 0 or 1 leaves the bar alone, which also keeps total -
                // 1 from being zero.
                if (total > 1)
                    ProgressBar1->setValue(qBound(0, recNo * 100 / (total - 1), 100));
                // processEvents lets the bar repaint while the rows are read.
                QApplication::processEvents();
            });
        q.finish();
    });
    // The bar is reset whether the read succeeded or not.
    ProgressBar1->setValue(0);
    if (!lido)
        return;
    QString erro;
    const QString arquivo =
        Planilha::NovoArquivo(QDir::fromNativeSeparators(Pasta->text()), lista, Relogio::Hoje(), &erro);
    // An empty name means NovoArquivo failed, and erro holds the message shown.
    if (arquivo.isEmpty()) {
        Dialogs::Error(erro);
        return;
    }
    if (!Planilha::Grava(arquivo, tabela, &erro)) {
        // A failed write removes the file NovoArquivo named, so no broken workbook is left in the
        // folder.
        QFile::remove(arquivo);
        Dialogs::Error(erro);
        return;
    }
    // UltimoArquivo is set only after a successful write, before the opener runs.
    UltimoArquivo = arquivo;
    // The callback gets the opener's failure text and builds the notice with the saved path;
    // arquivo is captured by value, so the lambda holds its own copy.
    Planilha::AbreArquivo(arquivo, [arquivo](const QString& falha) { Dialogs::Notice(MensagemGravada(arquivo, falha)); });
}
