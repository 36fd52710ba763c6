# Read by ctest after the test programs' lists of tests: the sweeps over every campaign level take from
# half a minute to minutes each, so they start first (a fresh build has no timings of its own to order
# by) and run beside the short tests instead of after them, which on two cores would leave a core idle
# for minutes. Read only by the builds that have the tools' tests; a name a build does not have (a level
# its sweep leaves out) is passed over. The snapshot sweep is a test per level: its largest levels, 10 to
# 20 s each, come next.
set(BM_LONG_TEST_COST 1000)
foreach(name
    HintSolverTest.EveryHintAlongEveryShortestWayLeavesItOneTapShorter
    PositionGraphTest.EveryCampaignGraphHoldsTheSolversPositionsAndAShortestWay
    LevelProofTest.StatsAsJsonListEveryCampaignLevelWithItsShortestAndRecordedLengths
    SolverPaceTest.EveryPositionOfTheSearchIsTheSameAtTheGamesOwnPace
    SolverPaceTest.TheSearchOnSnapshotsFindsThePositionsReplayingFinds
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level50
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level48
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level47
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level49
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level46
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level40
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level43
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level45
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level42
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level41
    Campaign/PositionSnapshotCampaignTest.EveryPositionOfTheLevelsSearchIsTheReplayedOne/Level39)
  set_tests_properties("${name}" PROPERTIES COST ${BM_LONG_TEST_COST})
  math(EXPR BM_LONG_TEST_COST "${BM_LONG_TEST_COST} - 1")
endforeach()
