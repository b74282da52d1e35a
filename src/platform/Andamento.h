#pragma once
#include <QString>

// What a long step is doing (opening, creating or upgrading the database, packing
// a year's months), told to whoever shows it: the program's status window. The
// steps nest; the innermost one is shown. Without a listener (the tests) a step
// costs nothing.
namespace Andamento {

struct Estado {
    QString texto;           // "Atualizando o banco de dados..."
    QString detalhe;         // "mês 3 de 12", empty when the step does not count
    int feito = 0, total = 0;  // total 0: no count
    bool naoFeche = false;   // a step that a killed program would have to start over
};

class Ouvinte {
public:
    virtual ~Ouvinte() = default;
    // The innermost step's state, at its start and at every count.
    virtual void Mostra(const Estado& e) = 0;
    // No step left.
    virtual void Esconde() = 0;
};

// One listener at a time; nullptr: none.
void Instala(Ouvinte* ouvinte);

// A step for the life of the object.
class Etapa {
public:
    explicit Etapa(const QString& texto, bool naoFeche = false);
    ~Etapa();
    Etapa(const Etapa&) = delete;
    Etapa& operator=(const Etapa&) = delete;
    // How far it is: `detalhe` names it ("mês 3 de 12").
    void Avanca(int feito, int total, const QString& detalhe);

private:
    Estado estado_;
    Etapa* anterior_;
};

// "n de m" with the unit before it ("mês 3 de 12").
QString Contagem(const QString& unidade, int feito, int total);

}  // namespace Andamento
