#pragma once
#include <QString>

#include <functional>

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

    // Work of `total` parts (`unidade`: "parte") that tells the part it has begun
    // through the function it is given. A part can be one statement the engine
    // runs for many seconds: the count shows the seconds passed too ("parte 2 de
    // 4 (12 s)"), repainted every second. With a window listening the work runs on
    // a worker thread while this one only paints (it must touch nothing of this
    // thread's but what it is given); otherwise it runs here. What it throws is
    // thrown here.
    void Durante(const QString& unidade, int total, const std::function<void(const std::function<void(int)>&)>& trabalho);

private:
    Estado estado_;
    Etapa* anterior_;
};

// "n de m" with the unit before it ("mês 3 de 12").
QString Contagem(const QString& unidade, int feito, int total);

}  // namespace Andamento
