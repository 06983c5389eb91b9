#pragma once
// The post-processing object of scripts ("PostProceesObject"): generation of
// the whole program or one sequence item per call, the sequence's items and
// tools, the script's own codes, NC words and block formats, and the
// operation objects. It lives on the script's thread; each member does its
// work on the user-interface thread through the host. Failures come back as
// false or empty results, never as script errors.
#include <QObject>
#include <QString>
#include <QVariant>

#include <string>

#include "ncgen/script/ScriptObject.h"

namespace ncgen {

class ScriptHost;

class CPostProcessObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ProgramGenerationByOperation READ GetProgramGenerationByOperation WRITE
                   SetProgramGenerationByOperation)
public:
    CPostProcessObject(ScriptHost& host, ScriptObjectRef operationObjects);

    Q_INVOKABLE QString ShowObjectName();
    Q_INVOKABLE bool GenerateNCprogram();
    Q_INVOKABLE bool GenerateNCrogram(QVariant unused = QVariant());
    bool GetProgramGenerationByOperation();
    void SetProgramGenerationByOperation(bool on);
    Q_INVOKABLE int GetNumberOfOperations();
    Q_INVOKABLE int GetOperationCount();
    Q_INVOKABLE QString GetOperationType(QVariant position);
    Q_INVOKABLE bool AddCode(const QString& name, const QString& code);
    Q_INVOKABLE bool AddNCword(const QString& name, const QString& address, QVariant digits0, QVariant digits1,
                               QVariant decimals0, QVariant decimals1, double factor, QVariant numberType,
                               QVariant signMode, QVariant modal, QVariant zeroSuppression, double value);
    Q_INVOKABLE bool AddDefaultNCword(const QString& name, const QString& address, const QString& format,
                                      double value);
    Q_INVOKABLE QString SetBlockFormat(QVariant index, const QString& text);
    Q_INVOKABLE bool AddBlockFormat(const QString& name, const QString& text);
    Q_INVOKABLE bool ProcessBlockFormat(const QString& name);
    Q_INVOKABLE int GetToolCount();
    Q_INVOKABLE void SelectTool(QVariant unused = QVariant());

    Q_INVOKABLE ncgen::ScriptObjectRef PocketMillObject() { return Object("PocketMillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef SideMillObject() { return Object("SideMillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef FaceMillObject() { return Object("FaceMillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef PeckDrillObject() { return Object("PeckDrillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef DeepDrillObject() { return Object("DeepDrillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef DrillObject() { return Object("DrillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef ChamferObject() { return Object("ChamferObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef SlotMillObject() { return Object("SlotMillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef TSlotMillObject() { return Object("TSlotMillObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef EngraveObject() { return Object("EngraveObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef SpotFaceObject() { return Object("SpotFaceObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef BoreObject() { return Object("BoreObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef CounterBoreObject() { return Object("CounterBoreObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef CounterSinkObject() { return Object("CounterSinkObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef ReamObject() { return Object("ReamObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef TapObject() { return Object("TapObject"); }
    Q_INVOKABLE ncgen::ScriptObjectRef FinishBoreObject() { return Object("FinishBoreObject"); }

    // A 16-bit argument: false (and the member refuses) when out of range.
    static bool Short(const QVariant& value, int& out);

private:
    ScriptObjectRef Object(const char* name) { return operationObjects_->Get(name).value<ScriptObjectRef>(); }
    bool Generate(bool emptyCheck, bool validate);

    ScriptHost& host_;
    ScriptObjectRef operationObjects_;
};

// The operation objects of a script engine with their properties at 0.
ScriptObjectRef MakeOperationObjects();

}  // namespace ncgen
