# The Java bridge's test program and the Java classes it runs against.
list(APPEND JNI_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CountingJniEnv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JniBridgeTest.cpp
)
list(APPEND JNI_TEST_JAVA_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/java/android/app/Activity.java
  ${CMAKE_CURRENT_LIST_DIR}/java/android/content/Context.java
  ${CMAKE_CURRENT_LIST_DIR}/java/android/content/ContextWrapper.java
  ${CMAKE_CURRENT_LIST_DIR}/java/com/tarnel/brackenmarches/BrackenMarchesActivity.java
  ${CMAKE_CURRENT_LIST_DIR}/java/com/tarnel/brackenmarches/RotationLockUtil.java
)
