#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The product register: one product at a time, a new one kept on screen until it
// is saved, with its sizes, ingredients, picture and opening stock; a grid of all
// products by code to move through them.
class TFormProd : public QDialog {
    Q_OBJECT
public:
    explicit TFormProd(QWidget* parent = nullptr);
    // Closes a window still on show while its fields exist: QDialog's own
    // destructor would run the closing step after they are gone.
    ~TFormProd() override;

    static const Cadastro::Tabela& Tabela();

    enum BotaoNavegador { nbFirst, nbPrior, nbNext, nbLast };

    QLineEdit* Edit1;                     // "Codigo"
    QComboBox* DBLookupComboBox1;         // "Grupo"
    QLineEdit* DBEdit2;                   // "Produto"
    QLineEdit* DBEdit4;                   // "Unidade"
    QComboBox* DBLookupComboBox2;         // "Fornecedor"
    QLineEdit *DBEdit11, *DBEdit14, *DBEdit15;  // "Minimo", "Locação", "Validade"
    QLineEdit *DBEdit9, *DBEdit8, *DBEdit17;    // "Custo", "Venda ", "Promoção"
    QLineEdit* DBEdit3;                   // kitchen printer
    QLineEdit* DBEdit18;                  // "Composião"
    QCheckBox* CheckBox2;                 // keep apart on a comanda (JUNTAR)
    QLabel* LabelEstoque;                 // "Estoque do Produto"

    // Pizza price table: size names and the prices of sizes 1 to 5.
    QGroupBox* TabelaPizza;
    QLineEdit *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    QLineEdit *DBEdit5, *DBEdit13, *DBEdit6, *DBEdit7, *DBEdit16;
    QCheckBox* CheckBox1;  // "Opção Pizzaria"

    Cadastro::Grade* DBGrid2;   // ingredients
    QLineEdit* Edit3;           // "| Adcionar Ingrediente |"
    QToolButton* SpeedButton6;  // add ingredient
    QToolButton* SpeedButton12; // delete ingredient

    QLabel* Image1;             // "Icone do Produto"
    QToolButton* SpeedButton8;  // "&Alterar Imagem"

    QWidget* Panel2;    // "Informe o Estoque Inicial", beside the navigator
    QLineEdit* Edit2;   // "Estoque"
    QPushButton* BitBtn3;  // "Confirme"

    QToolButton* SpeedButton1;  // "&Novo"
    QToolButton* SpeedButton2;  // "&Excluir"
    QToolButton* SpeedButton3;  // "&Localizar"
    QToolButton* SpeedButton4;  // "&Retornar"
    QToolButton* SpeedButton5;  // "Composição"
    QToolButton* SpeedButton7;  // "&Confirmar Cadastro Alteração"

    Cadastro::Grade* DBGrid1;  // every product by code (Navegar)
    QWidget* DBNavigator1;
    QTimer* Timer1;

    // The product on show.
    Cadastro::Ficha Produto;

public slots:
    void FormCreate();
    void FormShow();
    void FormClose();
    void Timer1Timer();
    void Edit1Exit();
    void DBEdit2Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton12Click();
    void BitBtn3Click();
    void CheckBox1Click();
    void DBGrid1Click();
    void DBNavigator1Click(int botao);

private:
    void AbreNavegar();
    void MostraProduto();
    void AbreIngredientes();
    // Gathers what the plain controls hold into the product before it is compared or written.
    void Recolhe();
    // Writes the product on show when it was changed; false (and the user told) when refused.
    bool SalvaSeAlterado();
    void VaiPara(const QString& codigo);
    // A new product lives on screen until it is saved; what needs its row (ingredients,
    // composition) saves it first. False when the save was refused.
    bool GravaSeNovo();
    // "&Novo" proposed the code: leaving the field creates the product without asking.
    bool aposNovo_ = false;
};
