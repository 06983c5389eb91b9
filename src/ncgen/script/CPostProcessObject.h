#pragma once
// The post-processing object of scripts ("PostProceesObject"): generation of
// the whole program or one sequence item per call, the sequence's items and
// tools, the script's own codes, NC words and block formats, and the
// operation objects. It lives on the script's thread; each member does its
// work on the user-interface thread through the host. Failures come back as
// false or empty results, never as script errors.
#include <QJSValue>
#include <QObject>
#include <QString>

#include <string>

namespace ncgen {

class ScriptHost;

class CPostProcessObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ProgramGenerationByOperation READ GetProgramGenerationByOperation WRITE
                   SetProgramGenerationByOperation)
public:
    CPostProcessObject(ScriptHost& host, QJSValue operationObjects);

    Q_INVOKABLE QString ShowObjectName();
    Q_INVOKABLE bool GenerateNCprogram();
    Q_INVOKABLE bool GenerateNCrogram(QJSValue unused = QJSValue());
    bool GetProgramGenerationByOperation();
    void SetProgramGenerationByOperation(bool on);
    Q_INVOKABLE int GetNumberOfOperations();
    Q_INVOKABLE int GetOperationCount();
    Q_INVOKABLE QString GetOperationType(QJSValue position);
    Q_INVOKABLE bool AddCode(const QString& name, const QString& code);
    Q_INVOKABLE bool AddNCword(const QString& name, const QString& address, QJSValue digits0, QJSValue digits1,
                               QJSValue decimals0, QJSValue decimals1, double factor, QJSValue numberType,
                               QJSValue signMode, QJSValue modal, QJSValue zeroSuppression, double value);
    Q_INVOKABLE bool AddDefaultNCword(const QString& name, const QString& address, const QString& format,
                                      double value);
    Q_INVOKABLE QString SetBlockFormat(QJSValue index, const QString& text);
    Q_INVOKABLE bool AddBlockFormat(const QString& name, const QString& text);
    Q_INVOKABLE bool ProcessBlockFormat(const QString& name);
    Q_INVOKABLE int GetToolCount();
    Q_INVOKABLE void SelectTool(QJSValue unused = QJSValue());

    Q_INVOKABLE QJSValue PocketMillObject() { return Object("PocketMillObject"); }
    Q_INVOKABLE QJSValue SideMillObject() { return Object("SideMillObject"); }
    Q_INVOKABLE QJSValue FaceMillObject() { return Object("FaceMillObject"); }
    Q_INVOKABLE QJSValue PeckDrillObject() { return Object("PeckDrillObject"); }
    Q_INVOKABLE QJSValue DeepDrillObject() { return Object("DeepDrillObject"); }
    Q_INVOKABLE QJSValue DrillObject() { return Object("DrillObject"); }
    Q_INVOKABLE QJSValue ChamferObject() { return Object("ChamferObject"); }
    Q_INVOKABLE QJSValue SlotMillObject() { return Object("SlotMillObject"); }
    Q_INVOKABLE QJSValue TSlotMillObject() { return Object("TSlotMillObject"); }
    Q_INVOKABLE QJSValue EngraveObject() { return Object("EngraveObject"); }
    Q_INVOKABLE QJSValue SpotFaceObject() { return Object("SpotFaceObject"); }
    Q_INVOKABLE QJSValue BoreObject() { return Object("BoreObject"); }
    Q_INVOKABLE QJSValue CounterBoreObject() { return Object("CounterBoreObject"); }
    Q_INVOKABLE QJSValue CounterSinkObject() { return Object("CounterSinkObject"); }
    Q_INVOKABLE QJSValue ReamObject() { return Object("ReamObject"); }
    Q_INVOKABLE QJSValue TapObject() { return Object("TapObject"); }
    Q_INVOKABLE QJSValue FinishBoreObject() { return Object("FinishBoreObject"); }

    // A 16-bit argument: false (and the member refuses) when out of range.
    static bool Short(const QJSValue& value, int& out);

private:
    QJSValue Object(const char* name) { return operationObjects_.property(name); }
    bool Generate(bool emptyCheck, bool validate);

    ScriptHost& host_;
    QJSValue operationObjects_;
};

// The operation objects of a script engine with their properties at 0.
QJSValue MakeOperationObjects(class QJSEngine& engine);

}  // namespace ncgen
