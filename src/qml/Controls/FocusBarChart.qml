import QtQuick 2.9
import QtCharts 2.3

// Focused hours as bars, one per label, in the theme's colours.
ChartView {
    id: chart

    property var hours: []
    property var labels: []
    property string title: ""

    readonly property real maxHours: {
        var most = 0
        for (var i = 0; i < hours.length; ++i) {
            most = Math.max(most, hours[i])
        }
        return most
    }

    antialiasing: true
    legend.visible: false
    backgroundColor: "transparent"
    backgroundRoundness: 0
    plotAreaColor: "transparent"
    dropShadowEnabled: false
    margins.top: 2
    margins.bottom: 0
    margins.left: 0
    margins.right: 0
    animationOptions: ChartView.NoAnimation
    Accessible.role: Accessible.Chart
    Accessible.name: chart.title

    BarSeries {
        id: series
        barWidth: 0.7
        axisX: BarCategoryAxis {
            categories: chart.labels
            labelsColor: uiColors.labelInactiveForeground
            labelsFont.pixelSize: 10
            labelsFont.family: robotoRegular.name
            gridVisible: false
            lineVisible: true
            color: uiColors.panelDarkColor
        }
        axisY: ValueAxis {
            min: 0
            max: Math.max(1, Math.ceil(chart.maxHours))
            tickCount: Math.min(max, 4) + 1
            labelFormat: "%.0f"
            labelsColor: uiColors.labelInactiveForeground
            labelsFont.pixelSize: 10
            labelsFont.family: robotoRegular.name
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
}
