/*
 * A dialog that edits two option words, SCC5 and SCC4, stored in EMPRESA. Each check box carries
 * one bit. The SCC5 table fills CaixasSCC5, and both SCC4 tables fill CaixasSCC4, so those two
 * tables share one word. The constructor reads the words and ticks the boxes through FormShow.
 * "Confirmar" sums the ticked bits, writes both words and accepts the dialog. "Cancelar" rejects
 * it without writing anything.
 */
#include "foundation/FormConfSis.h"

#include "foundation/CaixasBits.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// bit is a single power of two, so each box owns one bit of its word.
struct Opcao {
    int bit;
    const char* legenda;
};

// Thirteen options, holding the bits 1 through 4096 of SCC5.
const Opcao kSCC5[] = {
    {1, " Solicitar senha garcom"},
    {2, " Imprimir comanda conferencia ja fecheda"},
    {4, " Alterar preço de venda na comanda"},
    {8, " Iniciar modulo de venda em (Venda direta balcão)"},
    {16, " Finalizar venda sem precisar imprimir conferência"},
    {32, " Manter o um garcom  por comanda"},
    {64, " Deixar default \"1\" para garcom na comanda"},
    {128, " Colocar CNPJ no cupom não fiscal"},
    {256, " Incluir codigo produto no cupom venda"},
    {512, " Incluir Endereco da empresa"},
    {1024, " Solicitar CPF na impressao da  nota"},
    {2048, " Forçar JUNTAR itensna comanda"},
    {4096, " Não dividir conta por clientes na mesa"},
};

const Opcao kSCC4Opcoes[] = {
    {32, " Não permitir alterar (couver/TX Servico no pagamento)"},
    {64, " Pizza (meio a meio) manter o valor maior"},
    {512, "Não mostrar na comanda valor unitario"},
};

// These bits (1, 2, 4, 8, 16, 128, 256) do not overlap the other SCC4 table's 32, 64 and 512, so
// the two tables can share one word.
const Opcao kSCC4SemSenha[] = {
    {1, " Excluir Produtos"},
    {2, " Excluir Comandas"},
    {4, " Transferir produtos mesa"},
    {8, " Troca de mesa"},
    {16, " Pagamento Antecipado"},
    {128, "Reabrir Comandas"},
    {256, "Excluir item Delivery"},
};

QLabel* Titulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Templated on the array size so one function can walk each table with a range for.
template <size_t N>
void Acrescenta(const Opcao (&opcoes)[N], QList<QCheckBox*>& lista, QVBoxLayout* lay, QWidget* parent)
{
    for (const Opcao& o : opcoes) {
        QCheckBox* c = NovaCaixaBit(o.bit, QString::fromUtf8(o.legenda), parent);
        lista << c;
        lay->addWidget(c);
    }
}

}  // namespace

std::pair<int, int> LeOpcoes(TLogon& logon)
{
    // Only the first EMPRESA row is read. With no row both words are 0, and every box is left
    // unticked.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Empresa"), QStringLiteral("select SCC5, SCC4 from EMPRESA"),
                                    QStringLiteral("OPEN"));
    std::pair<int, int> r{0, 0};
    if (q.next())
        r = {q.value(0).toInt(), q.value(1).toInt()};
    // finish releases the query's result before the words are returned.
    q.finish();
    return r;
}

void GravaOpcoes(TLogon& logon, int scc5, int scc4)
{
    // The update has no where clause, so it writes both words into every EMPRESA row.
    logon.ExecutaSql(QStringLiteral("Atualiza"), QStringLiteral("update EMPRESA set SCC5 = ?, SCC4 = ?"), {scc5, scc4},
                     QStringLiteral("EXEC"));
}

TFormConfSis::TFormConfSis(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("|   Configuracao do Sistema    |"));
    auto* lay = new QVBoxLayout(this);
    auto* banda = new QLabel(QStringLiteral("Configuração do Sistema"), this);
    banda->setAlignment(Qt::AlignCenter);
    banda->setStyleSheet(QStringLiteral("background:#3b4a5e; color:white; font-size:16pt; font-weight:bold; padding:6px;"));
    lay->addWidget(banda);
    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Titulo(QStringLiteral("Segurança do Sistema"), this));
    Acrescenta(kSCC5, CaixasSCC5, esquerda, this);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    Acrescenta(kSCC4Opcoes, CaixasSCC4, direita, this);
    direita->addWidget(Titulo(QStringLiteral("Segurança do modulo de venda/comanda"), this));
    direita->addWidget(Titulo(QStringLiteral("Não Solicitar Senha em"), this));
    Acrescenta(kSCC4SemSenha, CaixasSCC4, direita, this);
    direita->addStretch();
    colunas->addLayout(esquerda);
    colunas->addLayout(direita);
    lay->addLayout(colunas);
    auto* botoes = new QHBoxLayout;
    BitBtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(BitBtnConfirmar);
    botoes->addWidget(BitBtnCancelar);
    lay->addLayout(botoes);
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormConfSis::BitBtnConfirmarClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

QCheckBox* TFormConfSis::CaixaSCC5(int bit) const { return CaixaDoBit(CaixasSCC5, bit); }
QCheckBox* TFormConfSis::CaixaSCC4(int bit) const { return CaixaDoBit(CaixasSCC4, bit); }

void TFormConfSis::FormShow()
{
    // After a failed read both words stay 0, so every box shows unticked, and a later Confirmar
    // would write zeros.
    std::pair<int, int> palavras{0, 0};
    try {
        palavras = LeOpcoes(*Logon);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
    }
    MarcaCaixas(CaixasSCC5, palavras.first);
    MarcaCaixas(CaixasSCC4, palavras.second);
}

void TFormConfSis::BitBtnConfirmarClick()
{
    try {
        // Ticking " Solicitar senha garcom" (1) and " Incluir Endereco da empresa" (512) gives an
        // SCC5 of 513.
        GravaOpcoes(*Logon, SomaCaixas(CaixasSCC5), SomaCaixas(CaixasSCC4));
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        // After a failed write the dialog stays open with the boxes as they were ticked.
        return;
    }
    accept();
}
