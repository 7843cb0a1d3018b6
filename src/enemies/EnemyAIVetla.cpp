#include "enemies/EnemyAIVetla.h"

namespace vetla {

void EnemyAIVetla::start() {}
void EnemyAIVetla::fixedUpdate() {}
void EnemyAIVetla::onTriggerStay(Collider&) {}
void EnemyAIVetla::onTriggerExit(Collider&) {}
void EnemyAIVetla::newNav() {}
void EnemyAIVetla::followPlayer() {}
void EnemyAIVetla::facePlayer() {}
void EnemyAIVetla::facePlayerBed() {}
void EnemyAIVetla::VetlaDecisions() {}
void EnemyAIVetla::vetlaHitByGun() {}
Sequence EnemyAIVetla::Playercaught() { co_return; }
Sequence EnemyAIVetla::vetlaHitByArrow() { co_return; }
Sequence EnemyAIVetla::dropBearTrap() { co_return; }
Sequence EnemyAIVetla::cleaning() { co_return; }
void EnemyAIVetla::drawNumber() {}
GameObject* EnemyAIVetla::navPoint(int) const { return nullptr; }
void EnemyAIVetla::turnToward(Vec3) {}
void EnemyAIVetla::doorStage(float) {}
void EnemyAIVetla::groundStage() {}
void EnemyAIVetla::captureStage() {}
void EnemyAIVetla::hidingStage(float) {}
void EnemyAIVetla::hidingSeenStage() {}
void EnemyAIVetla::saunaStage(float) {}

void EnemyAIVetla::reflect(Fields<EnemyAIVetla>& f) {
  f.field("vetlaEye", &EnemyAIVetla::vetlaEye);
  f.field("target", &EnemyAIVetla::target);
  f.field("bedtargetTemp1", &EnemyAIVetla::bedtargetTemp1);
  f.field("bedtargetTemp2", &EnemyAIVetla::bedtargetTemp2);
  f.field("bedtargetTemp3", &EnemyAIVetla::bedtargetTemp3);
  f.field("coffintargetTemp4", &EnemyAIVetla::coffintargetTemp4);
  f.field("coffintargetTempBY", &EnemyAIVetla::coffintargetTempBY);
  f.field("cartargetTemp", &EnemyAIVetla::cartargetTemp);
  f.field("bedCam1", &EnemyAIVetla::bedCam1);
  f.field("bedCam2", &EnemyAIVetla::bedCam2);
  f.field("bedCam3", &EnemyAIVetla::bedCam3);
  f.field("coffinHead1", &EnemyAIVetla::coffinHead1);
  f.field("coffinHead2", &EnemyAIVetla::coffinHead2);
  f.field("carHead", &EnemyAIVetla::carHead);
  f.field("player", &EnemyAIVetla::player);
  f.field("Player", &EnemyAIVetla::Player);
  f.field("playerPos", &EnemyAIVetla::playerPos);
  f.field("navComponent", &EnemyAIVetla::navComponent);
  f.field("nav1", &EnemyAIVetla::nav1);
  f.field("nav2", &EnemyAIVetla::nav2);
  f.field("nav3", &EnemyAIVetla::nav3);
  f.field("nav4", &EnemyAIVetla::nav4);
  f.field("nav5", &EnemyAIVetla::nav5);
  f.field("nav6", &EnemyAIVetla::nav6);
  f.field("nav7", &EnemyAIVetla::nav7);
  f.field("nav8", &EnemyAIVetla::nav8);
  f.field("nav9", &EnemyAIVetla::nav9);
  f.field("nav10", &EnemyAIVetla::nav10);
  f.field("nav11", &EnemyAIVetla::nav11);
  f.field("nav12", &EnemyAIVetla::nav12);
  f.field("nav13", &EnemyAIVetla::nav13);
  f.field("nav14", &EnemyAIVetla::nav14);
  f.field("nav15", &EnemyAIVetla::nav15);
  f.field("nav16", &EnemyAIVetla::nav16);
  f.field("animationHolder", &EnemyAIVetla::animationHolder);
  f.field("allBedButtons", &EnemyAIVetla::allBedButtons);
  f.field("optionButton", &EnemyAIVetla::optionButton);
  f.field("doorRay", &EnemyAIVetla::doorRay);
  f.field("checkGround", &EnemyAIVetla::checkGround);
  f.field("gameController", &EnemyAIVetla::gameController);
  f.field("soundHolder1", &EnemyAIVetla::soundHolder1);
  f.field("soundHolder2", &EnemyAIVetla::soundHolder2);
  f.field("soundHolder3", &EnemyAIVetla::soundHolder3);
  f.field("vetlaSounds", &EnemyAIVetla::vetlaSounds);
  f.field("vetlaEyeColor", &EnemyAIVetla::vetlaEyeColor);
  f.field("teddyMusicHolder", &EnemyAIVetla::teddyMusicHolder);
  f.field("NPoints", &EnemyAIVetla::NPoints);
  f.field("PlayerCoffinPos", &EnemyAIVetla::PlayerCoffinPos);
  f.field("PlayerCoffinBYPos", &EnemyAIVetla::PlayerCoffinBYPos);
  f.field("PlayerCarPos", &EnemyAIVetla::PlayerCarPos);
  f.field("coffinLock", &EnemyAIVetla::coffinLock);
  f.field("coffinLockBY", &EnemyAIVetla::coffinLockBY);
  f.field("playerHukaKnapp", &EnemyAIVetla::playerHukaKnapp);
  f.field("playerHukaKnappParent", &EnemyAIVetla::playerHukaKnappParent);
  f.field("playerSounds", &EnemyAIVetla::playerSounds);
  f.field("bearTrap", &EnemyAIVetla::bearTrap);
  f.field("bearTrapSP", &EnemyAIVetla::bearTrapSP);
  f.field("vetlaRagdoll", &EnemyAIVetla::vetlaRagdoll);
  f.field("vetlaForceRagdoll", &EnemyAIVetla::vetlaForceRagdoll);
  f.field("vetlaDisaper", &EnemyAIVetla::vetlaDisaper);
  f.field("vetlaGoneText1", &EnemyAIVetla::vetlaGoneText1);
  f.field("vetlaGoneText2", &EnemyAIVetla::vetlaGoneText2);
  f.field("vetlaGoneText3", &EnemyAIVetla::vetlaGoneText3);
  f.field("vetlaGoneText4", &EnemyAIVetla::vetlaGoneText4);
  f.field("bastuDoor", &EnemyAIVetla::bastuDoor);
  f.field("bastuDoorCarv", &EnemyAIVetla::bastuDoorCarv);
  f.field("number", &EnemyAIVetla::number);
  f.field("speed", &EnemyAIVetla::speed);
  f.field("distanceWaypoint", &EnemyAIVetla::distanceWaypoint);
  f.field("distance", &EnemyAIVetla::distance);
  f.field("attackDistance", &EnemyAIVetla::attackDistance);
  f.field("vetlasVarSpeed", &EnemyAIVetla::vetlasVarSpeed);
  f.field("vetlasAnimSpeed", &EnemyAIVetla::vetlasAnimSpeed);
  f.field("timer", &EnemyAIVetla::timer);
  f.field("timerSee", &EnemyAIVetla::timerSee);
  f.field("timerSearch", &EnemyAIVetla::timerSearch);
  f.field("timerBed", &EnemyAIVetla::timerBed);
  f.field("safeTimer", &EnemyAIVetla::safeTimer);
  f.field("seeClosedDoorTimer", &EnemyAIVetla::seeClosedDoorTimer);
  f.field("vetlaEyeColorTimer", &EnemyAIVetla::vetlaEyeColorTimer);
  f.field("bastuTimer", &EnemyAIVetla::bastuTimer);
  f.field("bastuDoorTimer", &EnemyAIVetla::bastuDoorTimer);
  f.field("bastuSafeTimer", &EnemyAIVetla::bastuSafeTimer);
  f.field("seePlayer", &EnemyAIVetla::seePlayer);
  f.field("vetlaIsFollow", &EnemyAIVetla::vetlaIsFollow);
  f.field("huntPlayer", &EnemyAIVetla::huntPlayer);
  f.field("seePlayerTimer", &EnemyAIVetla::seePlayerTimer);
  f.field("vetlaHearObject", &EnemyAIVetla::vetlaHearObject);
  f.field("startTimerSearch", &EnemyAIVetla::startTimerSearch);
  f.field("VetlaSearching", &EnemyAIVetla::VetlaSearching);
  f.field("waypointStart", &EnemyAIVetla::waypointStart);
  f.field("waypointStop", &EnemyAIVetla::waypointStop);
  f.field("stopWalk", &EnemyAIVetla::stopWalk);
  f.field("VetlaMoving", &EnemyAIVetla::VetlaMoving);
  f.field("attackingPlayer", &EnemyAIVetla::attackingPlayer);
  f.field("playerGetCaught", &EnemyAIVetla::playerGetCaught);
  f.field("playerFallDeath", &EnemyAIVetla::playerFallDeath);
  f.field("vetlaLookUnderBed", &EnemyAIVetla::vetlaLookUnderBed);
  f.field("vetlaSeeDoor", &EnemyAIVetla::vetlaSeeDoor);
  f.field("vetlaSeeLockedDoor", &EnemyAIVetla::vetlaSeeLockedDoor);
  f.field("stopSeeLockedDoor", &EnemyAIVetla::stopSeeLockedDoor);
  f.field("seeStairs", &EnemyAIVetla::seeStairs);
  f.field("droppingBeartrap", &EnemyAIVetla::droppingBeartrap);
  f.field("playerNearVetla", &EnemyAIVetla::playerNearVetla);
  f.field("VetlaGonnaSmack", &EnemyAIVetla::VetlaGonnaSmack);
  f.field("playerHiding", &EnemyAIVetla::playerHiding);
  f.field("playerInHole", &EnemyAIVetla::playerInHole);
  f.field("playerHidingUnderBed", &EnemyAIVetla::playerHidingUnderBed);
  f.field("playerHidingInCoffin", &EnemyAIVetla::playerHidingInCoffin);
  f.field("playerHidingInCoffinBackyard", &EnemyAIVetla::playerHidingInCoffinBackyard);
  f.field("playerHidingInCar", &EnemyAIVetla::playerHidingInCar);
  f.field("hidingUnderBed1", &EnemyAIVetla::hidingUnderBed1);
  f.field("hidingUnderBed2", &EnemyAIVetla::hidingUnderBed2);
  f.field("hidingUnderBed3", &EnemyAIVetla::hidingUnderBed3);
  f.field("hidingInCoffin4", &EnemyAIVetla::hidingInCoffin4);
  f.field("hidingInCoffinBY", &EnemyAIVetla::hidingInCoffinBY);
  f.field("hidingInCar", &EnemyAIVetla::hidingInCar);
  f.field("playerHaveTeddy", &EnemyAIVetla::playerHaveTeddy);
  f.field("playerInPrison", &EnemyAIVetla::playerInPrison);
  f.field("prisondoorClosed", &EnemyAIVetla::prisondoorClosed);
  f.field("hitByArrow", &EnemyAIVetla::hitByArrow);
  f.field("hitByGun", &EnemyAIVetla::hitByGun);
  f.field("vetlaInBastu", &EnemyAIVetla::vetlaInBastu);
  f.field("bastuswitchOn", &EnemyAIVetla::bastuswitchOn);
  f.field("bastuBomNere", &EnemyAIVetla::bastuBomNere);
  f.field("bastuTimeOff", &EnemyAIVetla::bastuTimeOff);
  f.field("StartbastuSafeTimer", &EnemyAIVetla::StartbastuSafeTimer);
  f.field("bastuKilled", &EnemyAIVetla::bastuKilled);
  f.field("ragdollSpawn", &EnemyAIVetla::ragdollSpawn);
  f.field("vetlaEyeColorTimerOn", &EnemyAIVetla::vetlaEyeColorTimerOn);
  f.field("soundPlaying", &EnemyAIVetla::soundPlaying);
  f.field("playerCaughtLastTime", &EnemyAIVetla::playerCaughtLastTime);
  f.op("newNav", &EnemyAIVetla::newNav);
  f.op("followPlayer", &EnemyAIVetla::followPlayer);
  f.op("facePlayer", &EnemyAIVetla::facePlayer);
  f.op("facePlayerBed", &EnemyAIVetla::facePlayerBed);
  f.op("VetlaDecisions", &EnemyAIVetla::VetlaDecisions);
  f.op("vetlaHitByGun", &EnemyAIVetla::vetlaHitByGun);
  f.op("Playercaught", &EnemyAIVetla::Playercaught);
  f.op("vetlaHitByArrow", &EnemyAIVetla::vetlaHitByArrow);
  f.op("dropBearTrap", &EnemyAIVetla::dropBearTrap);
  f.op("cleaning", &EnemyAIVetla::cleaning);
}

VETLA_REGISTER(EnemyAIVetla);

}  // namespace vetla
