# Sourced by the bench scripts once they have started the driver as the coprocess DRIVE: `ask COMMAND` sends one
# command, leaves its answer in $answer, and stops the script on any answer that is not ok.
ask() {
    echo "$1" >&"${DRIVE[1]}"
    IFS= read -r answer <&"${DRIVE[0]}"
    if [[ $answer != '{"ok":true'* ]]; then
        echo "$1: $answer" >&2
        exit 1
    fi
}
