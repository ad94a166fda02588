#include "mapscreen/map_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"
#include "world/province.h"

#include <string>

namespace {

CGameMap gMap;
CProvince* gMadeRecords = nullptr;

// Before the province records are forgotten, the ones made here are freed.
const CResetRegistration kResetMapProvinces(ResetStage::kObjects, "map provinces", [] {
    CGameMapProvince::ShutDownProvinces();
    delete gpConsole;
    gpConsole = nullptr;
    delete gpLogHistory;
    gpLogHistory = nullptr;
});

} // namespace

CGameMap* gpMap = &gMap;
CConsole* gpConsole = nullptr;
CMessageHistory* gpLogHistory = nullptr;

void CGameMap::TotalMapRefresh(int32_t country)
{
    SeamNote("map refresh " + std::to_string(country));
}

void CGameMapProvince::InitProvinces()
{
    if (CProvince::_pRecords != nullptr)
        return;
    gMadeRecords = new CProvince[CProvince::kRecords];
    for (int i = 0; i < CProvince::kRecords; ++i)
        gMadeRecords[i].CIdentity::Create(kProvinceKind, static_cast<unsigned long>(i));
    CProvince::_pRecords = gMadeRecords;
}

void CGameMapProvince::ShutDownProvinces()
{
    if (gMadeRecords == nullptr || CProvince::_pRecords != gMadeRecords)
        return;
    CProvince::_pRecords = nullptr;
    delete[] gMadeRecords;
    gMadeRecords = nullptr;
}

void CQZArrow2::Startup()
{
    SeamNote("arrows");
}

void CQZArrow2::Shutdown()
{
    SeamNote("~arrows");
}

CStartupBox::CStartupBox(const char* key, int32_t country)
{
    SeamNote(std::string("startup box ") + key + " " + std::to_string(country));
}
