import QtQuick 2.9
import QtCharts 2.3
import "../Style"

// Focused hours as bars, one per label, in the theme's colours.
ChartView {
    id: chart

    property var hours: []
    property var labels: []
    property string title: ""
    // Every how many bars a label is shown; the newest bar always has one.
    property int labelStep: 1
    // The value axis: its top and its number of lines, chosen so the steps are round.
    property real axisTop: 1
    property int axisTicks: 2

    antialiasing: true
    legend.visible: false
    backgroundColor: "transparent"
    backgroundRoundness: 0
    plotAreaColor: "transparent"
    dropShadowEnabled: false
    margins.top: 2
    margins.bottom: 14
    // Room for the value labels, which are drawn here too (see below).
    margins.left: 24
    margins.right: 0
    animationOptions: ChartView.NoAnimation
    Accessible.role: Accessible.Chart
    Accessible.name: chart.title

    BarSeries {
        id: series
        barWidth: 0.7
        // The axis elides labels long before they touch; they are drawn below instead.
        axisX: BarCategoryAxis {
            categories: chart.labels
            labelsVisible: false
            gridVisible: false
            lineVisible: true
            color: uiColors.panelDarkColor
        }
        axisY: ValueAxis {
            min: 0
            max: chart.axisTop
            tickCount: chart.axisTicks
            // The axis keeps the label width it measured before its range arrived and then shows
            // every label as "…"; they are drawn beside it instead.
            labelsVisible: false
            gridLineColor: uiColors.panelDarkerColor
            lineVisible: false
        }

        BarSet {
            label: chart.title
            values: chart.hours
            color: uiColors.blueColor
            borderColor: uiColors.blueColor
        }
    }

    Repeater {
        model: Math.max(chart.axisTicks, 2)

        StyledText {
            readonly property real share: index / (Math.max(chart.axisTicks, 2) - 1)

            objectName: "valueLabel"
            x: chart.plotArea.x - width - 4
            y: chart.plotArea.y + chart.plotArea.height * (1 - share) - height / 2
            text: Math.round(chart.axisTop * share)
            isActive: false
            font.pixelSize: 10
        }
    }

    Repeater {
        model: chart.labels

        StyledText {
            readonly property real slot: chart.plotArea.width / Math.max(chart.labels.length, 1)

            visible: (chart.labels.length - 1 - index) % chart.labelStep === 0
            x: chart.plotArea.x + slot * (index + 0.5) - width / 2
            y: chart.plotArea.y + chart.plotArea.height + 4
            text: modelData
            isActive: false
            font.pixelSize: 10
        }
    }
}
