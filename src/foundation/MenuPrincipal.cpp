/*
 * Holds the main window's menu as one static table: each row names its top menu, caption, window
 * class, access rule, permission bit, refusal kind and command. Itens turns the table once into
 * Items, keeping table order, and Menus lists the top captions in the order they are shown.
 * Disponivel keeps only rows that run a command or whose window class Janelas knows. Texto gives
 * the text of a refusal kind, and CaixaFechado a fixed boxed text.
 */
#include "foundation/MenuPrincipal.h"

#include "foundation/Janelas.h"

namespace MenuPrincipal {

namespace {

using R = Regra;
using C = Comando;
// Short names keep each table row on one line; Sem is the refusal kind of rows that never refuse.
constexpr Recusa R1 = Recusa::R1, R2 = Recusa::R2, R3 = Recusa::R3, Sem = Recusa::Nenhuma;

// A row as written in kLinhas, filled by aggregate initialization in field order, so moving a
// field changes the meaning of every row. The last three fields have defaults: a row that ends at
// recusa opens its class as a window, with no separator before it and without reinstalling keys.
struct Linha {
    const char* menu;
    const char* legenda;
    const char* classe;
    Regra regra;
    // The permission bit the rule tests: 1, 2, 4, 8, 16, 32, 64 or 128 in the table, and 0 in
    // every row whose rule is Aberta, MasterUsuario or MasterSupervisor.
    int bit;
    Recusa recusa;
    Comando comando = C::Janela;
    bool separadorAntes = false;
    bool reinstalaTeclas = false;
};

// Rows point at these constants, so each top caption is written in one place; kRel2 and kRel3 are
// different texts and so two separate menus.
const char* const kVendas = "&1 -Vendas";
const char* const kRel2 = "&2-Relatorios";
const char* const kRel3 = "&3-Relatórios";
const char* const kFunc = "&4-Funcionarios";
const char* const kCad = "&5-Cadastros";
const char* const kEst = "&6-Estoque";
const char* const kPagar = "&7-C/Pagar";
const char* const kReceber = "&8-C/Receber";
const char* const kSetup = "&9-Setup";
const char* const kCardapio = "&0-Cardapio";
const char* const kSair = "&Sair";
// The empty menu groups the last block of rows, which sit under no top menu; Menus leaves it out.
const char* const kBarra = "";

// Entries once guarded by whatever word the last supervisor confirmation left
// test the user's own word and ask the supervisor when it lacks the bit.
const Linha kLinhas[] = {
    {kVendas, "&A-Venda/Comanda", "TFormBalcao", R::Aberta, 0, Sem, C::Janela, false, true},
    {kVendas, "&B-Despesas Diarias", "TFormDesp", R::BitProprio, 32, R1},
    {kVendas, "&C-Fechar/abrir novo caixa", "TFormAbrFec", R::BitSupervisor, 16, R2},
    {kVendas, "&D-Cancelar Venda", "TFormCancel", R::BitSupervisor, 128, R2},
    {kVendas, "&E-Altera Lancamento", "TFormAltLan", R::BitProprio, 2, Sem},
    {kVendas, "&G-Sair do Programa", "", R::Aberta, 0, Sem, C::Sair},

    {kRel2, "&A-Relatório de Cancelamento de Comandas", "TFormRelCan", R::Aberta, 0, Sem},
    {kRel2, "&B-Encerramento do Dia", "TFormFecha", R::SupervisorEBitProprio, 64, R1},
    {kRel2, "&C-Faturamento por Periodo", "TFormFecMes", R::BitSupervisor, 64, R2},
    {kRel2, "&D-Movimento por Cliente/Periodo", "TFormFicCli", R::BitSupervisor, 64, R2},
    {kRel2, "&E-Relatório de vendas p/Garcom", "TFormRelVenGar", R::Aberta, 0, Sem},
    {kRel2, "&F-Venda do Dia", "TFormVenDia", R::BitSupervisor, 64, R2},
    {kRel2, "&G-Comissão por venda", "TFormComGar", R::MasterUsuario, 0, R2},
    {kRel2, "&H-Taxa de Serviço / Garçon", "TFormComissao", R::MasterUsuario, 0, R2},
    {kRel2, "&I-Relatorio / Couver", "TFormRelCou", R::MasterUsuario, 0, R2},
    {kRel2, "&L-Listagem  Abertura de Caixa", "TFormListAber", R::BitProprio, 16, R2},
    {kRel2, "&M-Listagem de Sangrias/Reforço", "TFormListSang", R::BitProprio, 16, R2},
    {kRel2, "&N-Relatorio de Despesas", "TFormRelDesp", R::Aberta, 0, Sem},
    {kRel2, "&O-Relatório de produtos vencidos", "TFormDatValid", R::Aberta, 0, Sem},
    {kRel2, "&P-Tabela de Venda", "TFormVenda", R::MasterUsuario, 0, R2},

    {kRel3, "&A-Relatório de produtos mais vendidos", "TFormRelSaiABC", R::Aberta, 0, Sem},
    {kRel3, "&B-Fechamento Analitico (dia)", "TFormFecAnalitico", R::BitSupervisor, 16, R2},
    {kRel3, "&C-Relatório p/Fornecedor", "TFormEstFor", R::Aberta, 0, Sem},
    {kRel3, "&D-Relatório de saida p/cliente", "TFormBalCli", R::Aberta, 0, Sem},
    // The exits by cost centre had a handler and no entry: a report nobody could open.
    {kRel3, "&E-Relatório de saida p/Centro de Custo", "TFormBalCen", R::Aberta, 0, Sem},
    {kRel3, "P-&Kits mais vendidos", "TFormKitVend", R::Aberta, 0, Sem},
    {kRel3, "&I-Listagem de Clientes", "TFormRelCli", R::Aberta, 0, Sem},
    {kRel3, "&J-Listagem de Fornecedor", "TFormRelFor", R::Aberta, 0, Sem},
    {kRel3, "&L-Produtos vendidos Garcom/Categoria", "TFormVendGarcom", R::Aberta, 0, Sem},
    {kRel3, "&P-Apura Resultado", "TFormApura", R::MasterUsuario, 0, R2, C::Janela, true},
    {kRel3, "&R-Rel. Aniver/Casament Clientes", "TFormRelAniCas", R::Aberta, 0, Sem, C::Janela, true},
    {kRel3, "&V-Mala Direta (Etiquetas)", "TFormMalaDir", R::Aberta, 0, Sem},
    {kRel3, "&S-Etiqueta Cod de Barra", "TFormEtiqueta", R::Aberta, 0, Sem},

    {kFunc, "&A-Cadastro de Profissionais", "TFormVendedor", R::BitProprio, 8, R2},
    {kFunc, "&B-Controle de Vales (Debito/Crédito)", "TFormDebCreFunc", R::BitSupervisor, 8, R1},
    {kFunc, "&C-Ficha de Movimento", "TFormValeFic", R::Aberta, 0, Sem, C::Janela, true},

    {kCad, "&A-Cadastro da Empresa", "TFormEmpresa", R::MasterUsuario, 0, R2},
    {kCad, "&B-Cadastro de Clientes", "TFormCliente", R::BitProprio, 8, R1},
    {kCad, "&C-Cadastro de Produtos", "TFormProd", R::BitProprio, 1, R1},
    {kCad, "&D-Cadastro de Fornecedores", "TFormForne", R::BitProprio, 8, R1},
    {kCad, "&E-Centro de Custo Despesas", "TFormCentroCusto", R::Aberta, 0, Sem},
    {kCad, "&F-Grupos/Categorias dos Produtos", "TFormTipos", R::MasterUsuario, 0, R2},
    {kCad, "&G-Complementos dos pedidos", "TFormComplemento", R::MasterUsuario, 0, R2},
    {kCad, "&X-Formas de Pagamentos", "TFormFPaga", R::Aberta, 0, Sem},
    {kCad, "&H-Composição de Pratos/Drinks", "TFormKit", R::Aberta, 0, Sem, C::Janela, true},
    {kCad, "&I-Cadastro de Usúarios Acesso ao Sistema", "TFormManSen", R::MasterSupervisor, 0, R2, C::Janela, true},
    {kCad, "&J-Configuracao do Programa", "TFormConfSis", R::MasterSupervisor, 0, R2},
    {kCad, "&L-Exportar Arquivos para Excel", "TFormExpExcel", R::Aberta, 0, Sem},

    {kEst, "&A-Imprmir Estoque", "TFormImpRap", R::BitProprio, 2, R1},
    {kEst, "&M-Balancete Mensal", "TFormBalMen", R::BitProprio, 2, R1},
    {kEst, "&B-Movimenta Estoque (Entradas/Saidas)", "TFormMovEst", R::BitProprio, 2, R1},
    {kEst, "&C-Ficha de Movimento (produto)", "TFormFicMov2", R::BitProprio, 2, R1},
    {kEst, "&D-Relatorio Estoque Minimo", "TFormEstMin", R::BitProprio, 2, R3},
    {kEst, "&E-Listagem de Codigo Cadastrados", "TFormListGeral", R::Aberta, 0, Sem},
    {kEst, "&G-Relatório de Entrada", "TFormEntrada", R::BitProprio, 2, R1, C::Janela, true},
    {kEst, "&H-Relatorio de Saida", "TFormRelSai", R::BitProprio, 2, R1},
    {kEst, "M-Controle de Compras / &Pedidos", "TFormCompras", R::BitProprio, 2, R1, C::Janela, true},

    {kPagar, "&A-Titulos  (Cad/Alt/Bai)", "TFormCadDupX", R::BitSupervisor, 4, R2, C::Janela, false, true},
    {kPagar, "&C-Titulos Baixados", "TFormRelBaixaX", R::Aberta, 0, Sem, C::Janela, true},
    {kPagar, "&D-Titulos Emitidos", "TFormRelEmiX", R::Aberta, 0, Sem},
    {kPagar, "&E-Titulos por Periodo", "TFormRelPeriodoX", R::Aberta, 0, Sem},
    {kPagar, "&F-Titulos p/fornecedor", "TFormRelPorCliX", R::Aberta, 0, Sem},

    {kReceber, "&A-Duplicatas (Cad/Alt/Bai)", "TFormCadDup", R::BitSupervisor, 4, R3, C::Janela, false, true},
    {kReceber, "&B-Listagem de Debitos Clientes", "TFormRelBaixa", R::BitProprio, 4, R3, C::Janela, true},
    {kReceber, "&C-Listagem C/Corrente Cliente", "TFormRelEmi", R::BitProprio, 4, R3},
    {kReceber, "&D-Listagem vendas c/produtos por clientes", "TFormDeb", R::Aberta, 0, Sem},

    {kSetup, "&A-Altera Imagem Central do Sistema", "", R::Aberta, 0, Sem, C::ImagemCentral},
    {kSetup, "&B-Limpar Arquivos (excluir caixas)", "TFormLimpa", R::MasterSupervisor, 0, R2},
    {kSetup, "&C-Copia de Segurança (Backup)", "", R::Aberta, 0, Sem, C::Backup},
    {kSetup, "&D-Copia de Segurança (Restore)", "", R::Aberta, 0, Sem, C::Backup},
    {kSetup, "&E-Histórico de Login/Logoff", "TFormHistQui", R::MasterSupervisor, 0, R2},
    {kSetup, "&F-Configura Terminal", "", R::MasterSupervisor, 0, R2, C::Terminal},
    {kSetup, "&G-Configuração da Rede (IP do Servidor)", "TFormSetupRede", R::Aberta, 0, Sem, C::Janela, true},

    {kCardapio, "&A-Grupo  Cardapio", "TFormCardGrupo", R::Aberta, 0, Sem},
    {kCardapio, "&B-Produtos Cardapio", "TFormCardapio", R::Aberta, 0, Sem},
    {kCardapio, "&C-Configuração", "TFormCardConfig", R::Aberta, 0, Sem},
    {kCardapio, "&D-Gerar QrCode", "TFormCardQrCode", R::Aberta, 0, Sem},

    {kSair, "&A-Sair do Programa", "", R::Aberta, 0, Sem, C::Sair},

    {kBarra, "Vendas Comandas", "TFormBalcao", R::Aberta, 0, Sem, C::Janela, false, true},
    {kBarra, "Abrir Mov. Caixa", "TFormAbrFec", R::BitSupervisor, 16, R2},
    {kBarra, "Cadastro de produtos", "TFormProd", R::BitProprio, 1, R1},
    {kBarra, "Cadastro de clientes", "TFormCliente", R::BitProprio, 8, R1},
    {kBarra, "Imprimir Mov. Caixa", "TFormFecha", R::BitSupervisor, 64, R1},
    {kBarra, "Movimenta estoque", "TFormMovEst", R::BitProprio, 2, R1},
    {kBarra, "Controle Bancario", "TFormBan", R::Aberta, 0, Sem},
    {kBarra, "Controlede Despesas", "TFormDesp", R::BitSupervisor, 32, R1, C::Despesas},
    {kBarra, "Sair do Sistema", "", R::Aberta, 0, Sem, C::Sair},
};

}  // namespace

// The spaces are part of each text, so R1 and R3 differ only in their padding. Nenhuma leaves the
// switch and gets an empty string, as would any value outside the enum.
QString Texto(Recusa r)
{
    switch (r) {
    case Recusa::R1:
        return QStringLiteral("       Acesso não autorizado         ");
    case Recusa::R2:
        return QStringLiteral("     Usuario não autorizado      ");
    case Recusa::R3:
        return QStringLiteral("         Acesso não autorizado          ");
    case Recusa::Nenhuma:
        break;
    }
    return {};
}

// The captions in the order of the constants, kBarra excluded; a new top menu needs its constant
// added here as well as its rows in kLinhas.
QStringList Menus()
{
    return {QString::fromUtf8(kVendas), QString::fromUtf8(kRel2),    QString::fromUtf8(kRel3),
            QString::fromUtf8(kFunc),   QString::fromUtf8(kCad),     QString::fromUtf8(kEst),
            QString::fromUtf8(kPagar),  QString::fromUtf8(kReceber), QString::fromUtf8(kSetup),
            QString::fromUtf8(kCardapio), QString::fromUtf8(kSair)};
}

const QList<Item>& Itens()
{
    // Built on the first call, which C++ static initialization makes run once even with concurrent
    // callers; later calls get the same list by reference. fromUtf8 keeps the accented captions,
    // such as "&3-Relatórios", intact.
    static const QList<Item> itens = [] {
        QList<Item> r;
        // One Item per row in table order, so a class listed twice (TFormBalcao, TFormAbrFec,
        // TFormProd and others appear in a top menu and again under kBarra) gives two Items.
        for (const Linha& l : kLinhas)
            r << Item{QString::fromUtf8(l.menu), QString::fromUtf8(l.legenda), QString::fromUtf8(l.classe), l.regra,
                      l.bit, l.recusa, l.comando, l.separadorAntes, l.reinstalaTeclas};
        return r;
    }();
    return itens;
}

// An empty class marks a command row (Sair, ImagemCentral, Backup, Terminal), which is always
// available; the Despesas row still names TFormDesp and so is checked like a window.
bool Disponivel(const Item& item) { return item.classe.isEmpty() || Janelas::Existe(item.classe); }

// The bars and spaces belong to the text, so callers show it as it is.
QString CaixaFechado() { return QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |"); }

}  // namespace MenuPrincipal
