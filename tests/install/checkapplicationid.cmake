# The application id made from the organization domain, for domains a build may be given.
# Run with -DMODULE=<applicationid.cmake>; with -DDOMAIN=<domain> it only computes that one id.
cmake_minimum_required(VERSION 3.16)
include(${MODULE})

if(DEFINED DOMAIN)
    kestrova_application_id(id "${DOMAIN}" Kestrova)
    message("${id}")
    return()
endif()

set(failures)
# domain | expected id
set(valid_cases
    "default domain|kestrova.org|org.kestrova.Kestrova"
    "upper case is folded|Kestrova.ORG|org.kestrova.Kestrova"
    "hyphen becomes underscore|my-company.co.uk|uk.co.my_company.Kestrova"
    "leading digit gets underscore|3com.example|example._3com.Kestrova"
    "single label|localhost|localhost.Kestrova")
foreach(case IN LISTS valid_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 domain)
    list(GET fields 2 expected)
    kestrova_application_id(id "${domain}" Kestrova)
    if(NOT id STREQUAL expected)
        list(APPEND failures "${name}: \"${domain}\" gave \"${id}\", expected \"${expected}\"")
    endif()
endforeach()

# Domains that cannot name a desktop entry must stop the configuration.
set(invalid_cases "empty element|kestrova..org" "leading dot|.org" "trailing dot|kestrova.org."
    "space|kestrova .org" "slash|kestrova.org/x" "underscore|my_company.org" "empty|")
foreach(case IN LISTS invalid_cases)
    string(FIND "${case}" "|" bar)
    string(SUBSTRING "${case}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${case}" ${start} -1 domain)
    execute_process(COMMAND ${CMAKE_COMMAND} -DMODULE=${MODULE} "-DDOMAIN=${domain}" -P ${CMAKE_CURRENT_LIST_FILE}
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
    if(result EQUAL 0)
        list(APPEND failures "${name}: \"${domain}\" was accepted, giving ${output}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
list(LENGTH valid_cases valid_count)
list(LENGTH invalid_cases invalid_count)
message("${valid_count} ids derived, ${invalid_count} invalid domains refused")
