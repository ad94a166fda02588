#pragma once

#include "engine/list.h"

#include <cstdint>
#include <memory>

class CAIAgent;
class CAIKing;
class CAIPlan;
class CProvince;

enum AIResourceType : int32_t {
    kAIMoney = 0,
    kAIManPower = 1,
    kAIColonists = 2,
    kAIDiplomats = 3,
    kAIMerchants = 4,
    kAIArmy = 5,
    kAIFleet = 6,
    kAIBarrack = 7,
    kAIPort = 8,
};
inline constexpr int kAIResourceCount = 9;

// A plan's claim on one of its king's resources, queued by the plan's priority.
class CAIRequest {
public:
    CAIRequest(CAIPlan* plan, AIResourceType type) : _nType(type), _pPlan(plan) {}
    virtual ~CAIRequest() = default;
    CAIRequest(const CAIRequest&) = delete;
    CAIRequest& operator=(const CAIRequest&) = delete;

    virtual bool IsFullfilled() const { return GetValue() <= 1e-6f; }
    virtual bool IsUnitRequest() const { return false; }
    virtual void SetFullfilled() { _vValue = 0.0f; }
    virtual float GetValue() const { return _vValue; }
    // Takes what it can from the source's holdings.
    virtual void Collect(CAIAgent&) {}
    virtual void CollectUnits(CAIKing&) {}
    virtual void CollectOverflow(CAIKing&) {}
    virtual void SetValue(float value) { _vValue = value < 0.0f ? 0.0f : value; }

    float GetPriority() const;
    // Frees the plan's slot; the request stays queued until its type's next distribution.
    void SetCanceled();
    bool IsCanceled() const { return _pPlan == nullptr; }
    AIResourceType GetType() const { return _nType; }
    CAIPlan* GetPlanPtr() const { return _pPlan; }

    // Null for a type outside 0 to 8.
    static CAIRequest* Construct(CAIPlan* plan, AIResourceType type);

protected:
    AIResourceType _nType;
    CAIPlan* _pPlan;
    float _vValue = 0.0f;
};

class CAIValueRequest : public CAIRequest {
public:
    using CAIRequest::CAIRequest;
};

// The five pooled resources: each request takes its own from a source's pool.
class CAIMoneyRequest : public CAIValueRequest {
public:
    explicit CAIMoneyRequest(CAIPlan* plan) : CAIValueRequest(plan, kAIMoney) {}
    void Collect(CAIAgent& source) override;
};

class CAIManPowerRequest : public CAIValueRequest {
public:
    explicit CAIManPowerRequest(CAIPlan* plan) : CAIValueRequest(plan, kAIManPower) {}
    void Collect(CAIAgent& source) override;
};

class CAIColonistRequest : public CAIValueRequest {
public:
    explicit CAIColonistRequest(CAIPlan* plan) : CAIValueRequest(plan, kAIColonists) {}
    void Collect(CAIAgent& source) override;
};

class CAIDiplomatRequest : public CAIValueRequest {
public:
    explicit CAIDiplomatRequest(CAIPlan* plan) : CAIValueRequest(plan, kAIDiplomats) {}
    void Collect(CAIAgent& source) override;
};

class CAIMerchantRequest : public CAIValueRequest {
public:
    explicit CAIMerchantRequest(CAIPlan* plan) : CAIValueRequest(plan, kAIMerchants) {}
    void Collect(CAIAgent& source) override;
};

class CAIUnitRequest : public CAIValueRequest {
public:
    using CAIValueRequest::CAIValueRequest;
    bool IsUnitRequest() const override { return true; }
    void Collect(CAIAgent&) override {}

    int32_t _nLeaderType = 0;
    CProvince* _pProvince = nullptr;
    int _nTransportWanted = 0;
};

class CAIArmyRequest : public CAIUnitRequest {
public:
    using CAIUnitRequest::CAIUnitRequest;
    void CollectUnits(CAIKing& king) override;
};

class CAIFleetRequest : public CAIUnitRequest {
public:
    using CAIUnitRequest::CAIUnitRequest;
    bool IsFullfilled() const override
    {
        return CAIUnitRequest::IsFullfilled() && _nTransportWanted == 0;
    }
    void SetFullfilled() override
    {
        CAIUnitRequest::SetFullfilled();
        _nTransportWanted = 0;
    }
    void CollectUnits(CAIKing& king) override;
};

class CAIBuildRequest : public CAIValueRequest {
public:
    using CAIValueRequest::CAIValueRequest;

    CProvince* _pProvince = nullptr;
};

class CAIBarrackRequest : public CAIBuildRequest {
public:
    using CAIBuildRequest::CAIBuildRequest;
    void Collect(CAIAgent& source) override;
};

class CAIPortRequest : public CAIBuildRequest {
public:
    using CAIBuildRequest::CAIBuildRequest;
    void Collect(CAIAgent& source) override;
};

// What the army requests read of a country's units, kept by the king between distributions.
class CAIScanMemo;
struct CAIScanMemoDeleter {
    void operator()(CAIScanMemo* memo) const;
};
using CAIScanMemoPtr = std::unique_ptr<CAIScanMemo, CAIScanMemoDeleter>;

// Kept by descending priority of the requesting plans.
using CAIRequestList = CList<CAIRequest*>;
// The king's queues, one per resource type.
using CAIRequestDB = CAIRequestList[kAIResourceCount];
